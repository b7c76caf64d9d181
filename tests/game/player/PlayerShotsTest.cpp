// Offscreen pictures of the player in a shipped arena, kept in the test output (shots/player/):
// the player's view with the gun in hand and a weapon pickup at hand, and the death camera that
// backs away from where he fell.
#include <gtest/gtest.h>

#include "GameDriver.h"
#include "PictureCheck.h"
#include "engine/content/ContentLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/player/HitscanGun.h"
#include "game/player/PlayerDeathAnimation.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerManager.h"
#include "game/player/WeaponPickup.h"

namespace app_testing {
namespace {

const std::filesystem::path kShots = std::filesystem::path(SF_SHOTS_DIR) / "player";

class PlayerShotsTest : public ::testing::Test {
 protected:
  PlayerShotsTest() : driver(GameStack::Display::Offscreen, "player-shots", 960, 540) {}
  void SetUp() override {
    if (!driver.game()) GTEST_SKIP() << "SKIP: no offscreen GL context";
    std::filesystem::create_directories(kShots);
    ASSERT_TRUE(driver.game()->EnterScene("Surface_Crossfire"));
    driver.Frames(30);  // the pistol is out
    player = driver.world().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
  }
  void Shot(const std::string& name, int minColours) { ExpectShot(*driver.game(), kShots, name, minColours); }

  GameDriver driver;
  engine::GameObject* player = nullptr;
};

TEST_F(PlayerShotsTest, ThePlayersViewWithTheGunInHandAndAPickupAtHand) {
  // The shipped shotgun pickup a step and a half ahead: the player stands in its trigger.
  engine::GameObject* pickupTemplate = engine::ContentLibrary::Current()->LoadTemplate("templates/pickups/Shotgun");
  ASSERT_NE(pickupTemplate, nullptr);
  engine::Vec3 ahead = player->transform().forward();
  ahead.y = 0.0f;
  const engine::Vec3 at = player->transform().position() + engine::SafeNormalize(ahead) * 1.5f;
  engine::GameObject* pickup = driver.world().Spawn(*pickupTemplate, engine::Pose{at, player->transform().rotation()});
  ASSERT_NE(pickup, nullptr);
  driver.Frames(20);
  auto* hub = player->GetComponent<PlayerManager>();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->GetPickup(), pickup->GetComponent<WeaponPickup>()) << "the pickup is at hand";
  ASSERT_NE(player->GetComponentInChildren<HitscanGun>(), nullptr) << "a gun in hand";
  Shot("PlayerViewGunAndPickupAtHand", 300);
}

TEST_F(PlayerShotsTest, TheDeathCameraBacksAwayGreyingFromWhereThePlayerFell) {
  auto* health = player->GetComponent<PlayerHealth>();
  ASSERT_NE(health, nullptr);
  const engine::Vec3 fell = player->transform().position() + engine::Vec3(0.0f, 1.6f, 0.0f);
  health->TakeDamage(Damage(1000.0f, DamageSource::Enemy, DamageType::HeavyBullet));
  EXPECT_FALSE(player->activeSelf());
  PlayerDeathAnimation* death = driver.world().FindFirst<PlayerDeathAnimation>();
  ASSERT_NE(death, nullptr) << "the player's death spawned the death camera";
  driver.Seconds(0.25);
  EXPECT_EQ(engine::Camera::main(), death->cam.get()) << "it shows the frame";
  Shot("DeathCameraEarly", 100);
  driver.Seconds(0.75);
  EXPECT_GT(glm::distance(death->transform().position(), fell), 1.0f) << "backed away";
  Shot("DeathCameraLater", 20);
}

}  // namespace
}  // namespace app_testing
