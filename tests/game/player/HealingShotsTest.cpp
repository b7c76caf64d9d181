// An offscreen picture of a heal in a shipped arena, kept in the test output (shots/player/): the
// healing gun in hand in the middle of its heal animation, the pack count on the HUD.
#include <gtest/gtest.h>

#include "GameDriver.h"
#include "PictureCheck.h"
#include "PlayerHealing.h"
#include "game/player/AmmoModule.h"
#include "game/player/HealingGun.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerWeaponManager.h"

namespace app_testing {
namespace {

const std::filesystem::path kShots = std::filesystem::path(SF_SHOTS_DIR) / "player";

TEST(HealingShotsTest, AHealInProgressWithTheHealingGunInHand) {
  GameDriver driver(GameStack::Display::Offscreen, "healing-shots", 960, 540);
  if (!driver.game()) GTEST_SKIP() << "SKIP: no offscreen GL context";
  std::filesystem::create_directories(kShots);
  ASSERT_TRUE(driver.game()->EnterScene("Surface_Crossfire"));
  driver.Frames(30);  // the pistol is out
  engine::GameObject* player = driver.world().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  const auto [health, inventory, healer] = FindPlayerHealing(*player);
  ASSERT_NE(health, nullptr);
  ASSERT_NE(inventory, nullptr);
  ASSERT_NE(healer, nullptr);
  health->currentHealth = 45.0f;
  healer->ammunition->SetAmmo(2, true);
  // The weapon manager's own way to a heal, as a heal request takes it.
  inventory->SwitchWeapon(healer, inventory->GetCurrentWeapon());
  driver.Seconds(0.95);  // pistol away (0.25 s), healing gun out (0.35 s), plunger pressed
  ASSERT_TRUE(healer->gameObject().activeSelf()) << "the healing gun is in hand";
  ASSERT_TRUE(healer->gunLocked) << "the heal is under way";
  EXPECT_FLOAT_EQ(health->currentHealth, 45.0f) << "not healed yet";
  ExpectShot(*driver.game(), kShots, "HealInProgress", 200);
  driver.Seconds(1.0);
  EXPECT_GT(health->currentHealth, 45.0f) << "and then healed";
}

}  // namespace
}  // namespace app_testing
