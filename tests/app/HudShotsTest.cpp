// Offscreen pictures of the HUD in a shipped arena with enemies about, kept in the test output
// (shots/hud/): the HUD at desktop (1280 x 720), phone (2340 x 1080) and tablet (1024 x 768)
// sizes, low health under the blood overlay, a heal's flash, the grenade warning and the pause
// menu (also at the phone's size, the shortest canvas); and in a run, the level-clear counter beside
// the round-end screen. Each must show a real picture.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "GameDriver.h"
#include "PictureCheck.h"
#include "ShippedRun.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/World.h"
#include "game/ai/AIController.h"
#include "game/ai/AIManager.h"
#include "game/ai/EnemySpawner.h"
#include "game/economy/CashManager.h"
#include "game/player/PlayerHealth.h"
#include "game/ui/HudManager.h"

namespace app_testing {
namespace {

constexpr int kFacility = 1;
const std::filesystem::path kShots = std::filesystem::path(SF_SHOTS_DIR) / "hud";

struct Size {
  int width;
  int height;
  bool pauseMenu;  // also a picture of the pause menu
  bool effects;    // also the low-health, heal and grenade pictures
};

void PrintTo(const Size& size, std::ostream* out) { *out << size.width << "x" << size.height; }

class HudShotsTest : public ::testing::TestWithParam<Size> {};

TEST_P(HudShotsTest, TheHudInARound) {
  const Size size = GetParam();
  const std::string tag = std::to_string(size.width) + "x" + std::to_string(size.height);
  GameDriver driver(GameStack::Display::Offscreen, "hudshots" + tag, size.width, size.height);
  if (!driver.game()) GTEST_SKIP() << "SKIP: no offscreen GL context";
  std::filesystem::create_directories(kShots);
  ASSERT_TRUE(driver.game()->EnterScene("Facility_Pillars"));
  engine::GameObject* player = driver.world().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  PlayerHealth* health = player->GetComponent<PlayerHealth>();
  ASSERT_NE(health, nullptr);
  driver.Frames(2);
  HudManager* hud = HudManager::HUD.get();
  ASSERT_NE(hud, nullptr);
  // Enemies at the arena's spawn points (beyond the radar's range: its edge warnings) and one
  // in front of the player (a blip); a cash gain and the multiplier at 2 for the pop-up and badge.
  engine::GameObject* enemy = driver.game()->content().LoadTemplate("templates/enemies/Simple");
  ASSERT_NE(enemy, nullptr);
  const auto* brain = enemy->GetComponentInChildren<SquadAI::AIController>(true);
  ASSERT_NE(brain, nullptr);
  ASSERT_TRUE(SquadAI::AIManager::SquadManager);
  for (int label = 1; label <= 4; ++label)
    if (const engine::GameObject* point = driver.world().FindByName("Spawn Point " + std::to_string(label)))
      SquadAI::AIManager::SquadManager->SpawnNewAI(*brain, point->transform().position(), point->transform().rotation());
  const engine::Transform& seen = player->transform();
  SquadAI::AIManager::SquadManager->SpawnNewAI(*brain, seen.position() + seen.forward() * 10.0f + seen.right() * 4.0f,
                                               seen.rotation());
  CashManager::OnMultiplierChange(2);
  CashManager::OnGainScore(30);
  driver.Frames(20);
  health->currentHealth = health->maxHealth;
  driver.Frames(1);
  ExpectShot(*driver.game(), kShots, "Round_" + tag, 250);

  if (size.effects) {
    health->currentHealth = 0.3f * health->maxHealth;
    driver.Seconds(0.5);
    EXPECT_EQ(hud->bloodStatus, HudManager::kBloodStrong);
    ExpectShot(*driver.game(), kShots, "LowHealth_" + tag, 250);

    health->AddHealth(0.4f * health->maxHealth);
    driver.Frames(7);  // the flash at its brightest
    ExpectShot(*driver.game(), kShots, "Heal_" + tag, 250);
    driver.Seconds(1.0);

    engine::GameObject* grenade = driver.game()->content().LoadTemplate("templates/weapons/enemy/Grenade");
    ASSERT_NE(grenade, nullptr);
    const engine::Vec3 at = seen.position() + seen.right() * 3.0f + seen.forward() * 1.0f + engine::Vec3(0.0f, 0.5f, 0.0f);
    ASSERT_NE(driver.world().Spawn(*grenade, engine::Pose{at, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f)}), nullptr);
    driver.Frames(20);
    EXPECT_TRUE(hud->grenadeIcon && hud->grenadeIcon->activeSelf());
    ExpectShot(*driver.game(), kShots, "GrenadeWarning_" + tag, 250);
  }

  if (size.pauseMenu) {
    hud->SetPause(true);
    driver.Frames(2);
    ASSERT_TRUE(hud->raycaster);
    EXPECT_TRUE(hud->raycaster->enabled()) << "the menu's buttons take the pointer";
    ExpectShot(*driver.game(), kShots, "PauseMenu_" + tag, 100);
    ASSERT_TRUE(driver.Press("SetPause")) << "the menu's RESUME";
    EXPECT_FALSE(hud->currentlyPaused);
    EXPECT_EQ(driver.world().time().timeScale, 1.0f);
    driver.Frames(1);
    ASSERT_TRUE(driver.Press("Press")) << "the on-screen pause button";
    EXPECT_TRUE(hud->currentlyPaused);
    hud->SetPause(false);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudShotsTest,
                         ::testing::Values(Size{1280, 720, true, true}, Size{2340, 1080, true, false},
                                           Size{1024, 768, false, false}),
                         [](const ::testing::TestParamInfo<Size>& param) {
                           return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

// In a run, at level clear: the HUD panel gone, its counter counting toward the round's cash
// beside the round-end screen's CONTINUE, clear of that screen's panels.
TEST(HudLevelClearShotTest, TheCounterBesideTheRoundEndScreen) {
  GameDriver driver(GameStack::Display::Offscreen, "hudlevelclear", 1280, 720);
  if (!driver.game()) GTEST_SKIP() << "SKIP: no offscreen GL context";
  std::filesystem::create_directories(kShots);
  ASSERT_NO_FATAL_FAILURE(StartRun(driver, kFacility, "Facility"));
  CashManager* cash = CashManager::CashSystem.get();
  ASSERT_NE(cash, nullptr);
  cash->cash = 340;
  SquadAI::EnemySpawner::OnLevelClear();
  driver.Frames(20);
  HudManager* hud = HudManager::HUD.get();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->levelClear);
  EXPECT_GT(hud->curSecondaryCash, 0);
  ExpectShot(*driver.game(), kShots, "LevelClear_1280x720", 250);
}

}  // namespace
}  // namespace app_testing
