// The pause menu of a shipped run, headless: its look sliders hand their values to the player's
// movement at once, and QUIT TO MENU ends the run as a game over and the game goes on, at normal
// speed, to the post-game scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameDriver.h"
#include "ShippedRun.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "game/common/GamePrefs.h"
#include "game/player/PlayerMovement.h"
#include "game/session/SessionManager.h"
#include "game/ui/HudManager.h"

namespace app_testing {
namespace {

// The world's index, which StartRun takes together with the world's name.
constexpr int kFacility = 1;

TEST(QuitFromPauseTest, QuitToMenuEndsTheRunAtNormalSpeed) {
  engine::SetConsoleLogging(false);
  GameDriver driver(GameStack::Display::Headless, "quitfrompause");
  ASSERT_NE(driver.game(), nullptr);
  StartRun(driver, kFacility, "Facility");
  HudManager* hud = HudManager::HUD.get();
  ASSERT_NE(hud, nullptr);
  hud->SetPause(true);
  // Frames still advance while paused: they are counted by the driver, and the world's time scale
  // is read as 0 after them.
  driver.Frames(2);
  EXPECT_EQ(driver.world().time().timeScale, 0.0f);
  ASSERT_TRUE(driver.Press("QuitGame"));
  // Read with no frame in between, so the button's own handler has to restore the speed. At a
  // scale of 0, anything on the way to the post-game scene that waits on scaled time would never
  // finish.
  EXPECT_EQ(driver.world().time().timeScale, 1.0f);
  ASSERT_TRUE(driver.Until([&] { return driver.sceneIndex() == SessionManager::windDownScene; }, 10.0))
      << "the run goes on to the post-game scene";
  engine::SetConsoleLogging(true);
}

TEST(QuitFromPauseTest, ThePauseMenusLookSlidersReachTheMovementAndThePreferences) {
  engine::SetConsoleLogging(false);
  GameDriver driver(GameStack::Display::Headless, "pausesliders");
  ASSERT_NE(driver.game(), nullptr);
  StartRun(driver, kFacility, "Facility");
  HudManager* hud = HudManager::HUD.get();
  ASSERT_NE(hud, nullptr);
  std::vector<PlayerMovement*> movements;
  driver.world().FindAll(movements);
  // Exactly one movement component makes `movements[0]` below unambiguous.
  ASSERT_EQ(movements.size(), 1u);
  hud->SetPause(true);
  driver.Frames(2);
  // The pointer to member lets one loop read a different field of PlayerMovement for each slider.
  struct Row {
    const char* name;
    float value;
    float PlayerMovement::*field;
    const char* key;
  };
  for (const Row& row : {Row{"Sensitivity", 7.5f, &PlayerMovement::mouseSensitivity, "Sensitivity"},
                         Row{"Acceleration", 48.0f, &PlayerMovement::mouseAcceleration, "Acceleration"}}) {
    SCOPED_TRACE(row.name);
    // The path is relative to the pause menu, for example "Settings Sliders/Sensitivity", so
    // renaming either object in the content breaks this lookup.
    engine::Transform* rowObject = hud->pauseMenu->transform().Find(std::string("Settings Sliders/") + row.name);
    ASSERT_NE(rowObject, nullptr);
    engine::Slider* slider = rowObject->gameObject().GetComponentInChildren<engine::Slider>();
    ASSERT_NE(slider, nullptr);
    slider->SetValue(row.value);
    // No frame runs after SetValue, so the value must arrive through the slider's change handler
    // and not through a later update, which a pause could hold back.
    EXPECT_FLOAT_EQ(movements[0]->*row.field, row.value) << "taken while paused";
    EXPECT_FLOAT_EQ(GamePrefs().GetFloat(row.key), row.value);
  }
  hud->SetPause(false);
  engine::SetConsoleLogging(true);
}

}  // namespace
}  // namespace app_testing
