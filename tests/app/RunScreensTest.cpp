// Offscreen pictures of a run, kept in the test output (shots/run/): an arena of every world with
// its round-start caption, the first wave of one, and the round-end screen a level clear brings (the menus and the
// title card have pictures of their own, shots/menus/). Each must show a real picture.
#include <gtest/gtest.h>

#include "GameDriver.h"
#include "PictureCheck.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderSystem.h"
#include "game/ai/EnemySpawner.h"
#include "game/common/GamePrefs.h"
#include "game/economy/MenuAds.h"
#include "game/run/InstanceSessionManager.h"
#include "game/session/ContinueMenu.h"
#include "game/session/LoadingScreen.h"
#include "game/session/RoundStartSequence.h"
#include "game/session/SessionManager.h"

namespace app_testing {
namespace {

const std::filesystem::path kShots = std::filesystem::path(SF_SHOTS_DIR) / "run";

class RunScreensTest : public ::testing::Test {
 protected:
  RunScreensTest() : driver(GameStack::Display::Offscreen, "runscreens") {}
  void SetUp() override {
    if (!driver.game()) GTEST_SKIP() << "SKIP: no offscreen GL context";
    std::filesystem::create_directories(kShots);
  }
  void Shot(const std::string& name, int minColours) { ExpectShot(*driver.game(), kShots, name, minColours); }

  GameDriver driver;
};

TEST_F(RunScreensTest, AnArenaOfEveryWorldWithItsRoundCaptionAndTheRoundEnd) {
  engine::World& world = driver.world();
  const char* worlds[] = {"Simulation", "Facility", "Surface", "Space", "Ruin"};
  for (int w = 0; w < 5; ++w) {
    SCOPED_TRACE(worlds[w]);
    if (driver.sceneIndex() != 24) {
      MenuAds::loadUps = 0;  // every visit counts as the first: no advert panel in the way
      ASSERT_TRUE(driver.game()->EnterScene("MainMenu"));
      driver.Frames(2);
    }
    GamePrefs().SetInt(worlds[w], 1);  // played before: no title card
    ASSERT_TRUE(driver.Press("SetSessionManager", w));
    ASSERT_TRUE(driver.Press("PlayGame"));
    ASSERT_TRUE(driver.Until([&] { return world.FindFirst<RoundStartSequence>() != nullptr; }, 12.0));
    driver.Seconds(0.55);  // the "Round 1" caption has popped in
    Shot(std::string("Arena_") + worlds[w], 300);
    if (w == 1) {
      // The first wave appears (this arena's spawn points are in sight of the start).
      ASSERT_TRUE(driver.Until([&] { return world.FindWithTag("Enemy") != nullptr; }, 15.0));
      driver.Seconds(2.0);
      Shot("Arena_Facility_Wave", 300);
    }
    if (w == 4) {
      // The round-end screen as a level clear brings it (the waves are not played here).
      driver.Seconds(1.0);
      SquadAI::EnemySpawner::OnLevelClear();
      driver.Seconds(1.0);
      ASSERT_NE(world.FindFirst<ContinueMenu>(), nullptr);
      Shot("RoundEnd", 200);
    }
    SessionManager::SessionInstance->KillSessionManager();
    driver.Frames(2);
  }
}

}  // namespace
}  // namespace app_testing
