// Quitting a run from the pause menu, headless: in round one of a shipped world the pause key
// freezes the game, QUIT TO MENU ends the run as a game over and the game goes on, at normal
// speed, to the post-game scene.
#include <gtest/gtest.h>

#include "GameDriver.h"
#include "ShippedRun.h"
#include "engine/core/Log.h"
#include "game/session/SessionManager.h"
#include "game/ui/HudManager.h"

namespace app_testing {
namespace {

constexpr int kFacility = 1;

TEST(QuitFromPauseTest, QuitToMenuEndsTheRunAtNormalSpeed) {
  engine::SetConsoleLogging(false);
  GameDriver driver(GameStack::Display::Headless, "quitfrompause");
  ASSERT_NE(driver.game(), nullptr);
  StartRun(driver, kFacility, "Facility");
  HudManager* hud = HudManager::HUD.get();
  ASSERT_NE(hud, nullptr);
  hud->SetPause(true);
  driver.Frames(2);
  EXPECT_EQ(driver.world().time().timeScale, 0.0f);
  ASSERT_TRUE(driver.Press("QuitGame"));
  EXPECT_EQ(driver.world().time().timeScale, 1.0f);
  ASSERT_TRUE(driver.Until([&] { return driver.sceneIndex() == SessionManager::windDownScene; }, 10.0))
      << "the run goes on to the post-game scene";
  engine::SetConsoleLogging(true);
}

}  // namespace
}  // namespace app_testing
