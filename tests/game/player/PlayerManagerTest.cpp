// The player hub: the sight pass over the squad (cone, line of sight, one frame per enemy in the
// cone, the list replaced whole), the pickup at hand from the trigger contacts, the ammunition
// inventory, and the placement on the level's spawn point.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "PlayerFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "game/player/PlacePlayer.h"
#include "game/player/PlayerDeathAnimation.h"

namespace player_testing {
namespace {

// A point `distance` ahead of the origin, `degrees` to the right of +z.
engine::Vec3 At(float degrees, float distance) {
  const float r = glm::radians(degrees);
  return engine::Vec3(std::sin(r), 0.0f, std::cos(r)) * distance;
}

class PlayerManagerTest : public PlayerTest {
 protected:
  PlayerManagerTest() {
    Player();
    Frames(1);
  }
  // Frames until a sight pass has completed after this call began.
  void CompletePass() {
    Frames(1);
    for (int i = 0; i < 20 && hub->checkingEnemiesInSights; ++i) Frames(1);
    Frames(1);
    for (int i = 0; i < 20 && hub->checkingEnemiesInSights; ++i) Frames(1);
  }
};

TEST_F(PlayerManagerTest, anEnemyInTheConeWithAClearLineIsInSightAtItsSignedAngle) {
  engine::GameObject& left = Enemy(At(-20.0f, 8.0f));
  CompletePass();
  ASSERT_EQ(hub->enemiesInSights.size(), 1u);
  EXPECT_EQ(hub->enemiesInSights[0].enemy.get(), &left);
  EXPECT_NEAR(hub->enemiesInSights[0].angle, -20.0f, 0.5f);
  EXPECT_TRUE(hub->slowDownAim);
}

TEST_F(PlayerManagerTest, enemiesOutsideTheConeOrBehindAWallAreLeftOutAndOneBehindAnotherCounts) {
  struct Case {
    const char* name;
    float angle;
    bool wall;  // a wall between the player and the enemy
    bool inSight;
  } cases[] = {
      {"outside the cone", 35.0f, false, false},
      {"behind a wall", 5.0f, true, false},
      {"at the right", 25.0f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    squad->AISquad.clear();
    engine::GameObject* wall =
        c.wall ? &Box(At(c.angle, 4.0f) + engine::Vec3(0, 1.5f, 0), engine::Vec3(3, 3, 0.3f)) : nullptr;
    engine::GameObject& enemy = Enemy(At(c.angle, 8.0f));
    CompletePass();
    EXPECT_EQ(hub->enemiesInSights.size(), c.inSight ? 1u : 0u);
    EXPECT_EQ(hub->slowDownAim, c.inSight);
    world.Destroy(&enemy);
    if (wall) world.Destroy(wall);
    Frames(1);
  }
  // One enemy straight ahead, another behind it on the same line: both in sight, in squad order.
  squad->AISquad.clear();
  engine::GameObject& back = Enemy(At(0.0f, 12.0f));
  engine::GameObject& front = Enemy(At(0.0f, 6.0f));
  CompletePass();
  ASSERT_EQ(hub->enemiesInSights.size(), 2u) << "a line that first meets another enemy still counts";
  EXPECT_EQ(hub->enemiesInSights[0].enemy.get(), &back);
  EXPECT_EQ(hub->enemiesInSights[1].enemy.get(), &front);
}

TEST_F(PlayerManagerTest, aPassTakesAFramePerEnemyInTheConeAndReplacesTheListWhole) {
  Enemy(At(-10.0f, 8.0f));
  Enemy(At(10.0f, 8.0f));
  Enemy(At(90.0f, 8.0f));  // outside: passed over without a frame
  CompletePass();
  ASSERT_EQ(hub->enemiesInSights.size(), 2u);
  // Count the frames of one pass.
  while (!hub->checkingEnemiesInSights) Frames(1);
  int frames = 0;
  while (hub->checkingEnemiesInSights) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 2);
  // The squad goes: the next completed pass finds nobody and clears the slow-down.
  for (auto& member : squad->AISquad) world.Destroy(&member->gameObject());
  CompletePass();
  EXPECT_TRUE(hub->enemiesInSights.empty());
  EXPECT_FALSE(hub->slowDownAim);
}

TEST_F(PlayerManagerTest, withoutASquadManagerTheSightListIsEmpty) {
  Enemy(At(0.0f, 8.0f));
  world.Destroy(&squad->gameObject());
  Frames(2);
  CompletePass();
  EXPECT_TRUE(hub->enemiesInSights.empty());
  EXPECT_FALSE(hub->slowDownAim);
}

TEST_F(PlayerManagerTest, thePickupAtHandIsTheLastOneEnteredAndLeavingEitherClearsIt) {
  WeaponPickup& first = Pickup(engine::Vec3(0.0f, 0.5f, 3.0f));
  WeaponPickup& second = Pickup(engine::Vec3(0.0f, 0.5f, 4.0f));
  int near = 0;
  WeaponPickup* heard = nullptr;
  engine::Connection listening = PlayerManager::OnNearPickup.Connect([&](WeaponPickup& p) {
    ++near;
    heard = &p;
  });
  engine::Transform& body = hub->transform();
  body.SetPosition(engine::Vec3(0.0f, 0.0f, 2.5f));  // inside the first only
  Steps(1);
  EXPECT_EQ(hub->GetPickup(), &first);
  body.SetPosition(engine::Vec3(0.0f, 0.0f, 3.5f));  // inside both: the second is entered now
  Steps(1);
  EXPECT_EQ(hub->GetPickup(), &second);
  near = 0;
  Steps(3);
  EXPECT_EQ(near, 6) << "raised every physics step for each pickup trigger the player stands in";
  EXPECT_EQ(heard, &second);
  body.SetPosition(engine::Vec3(0.0f, 0.0f, 4.9f));  // out of the first, still in the second
  Steps(1);
  EXPECT_EQ(hub->GetPickup(), nullptr) << "leaving either trigger clears it";
  // A pickup taken while the player stands in it is gone at once.
  body.SetPosition(engine::Vec3(0.0f, 0.0f, 8.0f));
  Steps(1);
  body.SetPosition(engine::Vec3(0.0f, 0.0f, 4.9f));
  Steps(1);
  ASSERT_EQ(hub->GetPickup(), &second);
  second.TakePickup();
  EXPECT_EQ(hub->GetPickup(), nullptr);
  near = 0;
  Steps(1);
  EXPECT_EQ(near, 0) << "a taken pickup is never announced again";
}

TEST_F(PlayerManagerTest, theInventoryNeverGoesBelowZero) {
  hub->AddAmmo(AmmoType::Light, 4);
  EXPECT_EQ(hub->TakeAmmo(AmmoType::Light, 10), 4);
  EXPECT_EQ(hub->GetAmmoRemaining(AmmoType::Light), 0);
  hub->SetAmmo(AmmoType::Heavy, 7);
  EXPECT_EQ(hub->TakeAmmo(AmmoType::Heavy, 3), 3);
  EXPECT_EQ(hub->GetAmmoRemaining(AmmoType::Heavy), 4);
  EXPECT_EQ(hub->TakeAmmo(AmmoType::Special, 5), 0);
}

TEST_F(PlayerManagerTest, theHubKeepsItsRecordAndFirstChildCameraAndDropsItsPickupListenersWhenDestroyed) {
  engine::GameObject& player = world.CreateObject("Other");
  player.SetActive(false);
  engine::GameObject& eyes = world.CreateObject("Eyes", &player);
  auto& camera = eyes.AddComponent<engine::Camera>();
  auto& other = player.AddComponent<PlayerManager>();
  player.SetActive(true);
  ASSERT_NE(other.PlayerInputState(), nullptr);
  EXPECT_EQ(other.PlayerCamera(), &camera);
  int heard = 0;
  engine::Connection listening = PlayerManager::OnNearPickup.Connect([&](WeaponPickup&) { ++heard; });
  world.Destroy(&player);
  Frames(1);
  EXPECT_TRUE(PlayerManager::OnNearPickup.empty());
}

TEST_F(PlayerManagerTest, placePlayerHoldsThePlayerOnTheSpawnForTenStepsThenLetsGo) {
  engine::GameObject& spawn = world.CreateObject("Spawn");
  spawn.transform().SetPosition(engine::Vec3(5.0f, 0.0f, -3.0f));
  spawn.transform().SetEulerAngles(engine::Vec3(0.0f, 90.0f, 0.0f));
  auto& place = world.CreateObject("Placer").AddComponent<PlacePlayer>();
  place.playerSpawn = &spawn.transform();
  Steps(1);
  engine::Transform& body = hub->transform();
  EXPECT_NEAR(glm::distance(body.position(), spawn.transform().position()), 0.0f, 0.03f);
  EXPECT_NEAR(engine::Angle(body.forward(), spawn.transform().forward()), 0.0f, 1.0f);
  Steps(12);
  EXPECT_EQ(place.moved, PlacePlayer::kStepsToHold);
  body.SetPosition(engine::Vec3(0.0f, 0.0f, 0.0f));
  Steps(2);
  EXPECT_NEAR(glm::length(body.position()), 0.0f, 0.05f) << "once it has held ten steps it lets go";
}

TEST_F(PlayerManagerTest, theDeathCameraBacksAwayWidensFlaresTheBloomAndFadesToGrey) {
  engine::GameObject& object = world.CreateObject("Death Camera");
  object.SetActive(false);
  auto& camera = object.AddComponent<engine::Camera>();
  camera.fieldOfView = 60.0f;
  auto& volume = object.AddComponent<engine::PostProcessVolume>();
  volume.bloom.intensity = 0.0f;
  auto& death = object.AddComponent<PlayerDeathAnimation>();
  death.volume = &volume;
  death.cam = &camera;
  death.bloomPeakAmount = 10.0f;
  death.bloomLerp = engine::Vec2(5.0f, 2.0f);
  object.SetActive(true);
  Steps(1);  // starts and runs one step
  const float dt = 0.02f;
  EXPECT_EQ(death.bloomStage, 0);
  EXPECT_NEAR(object.transform().position().z, -50.0f * dt, 1e-4f) << "backs away at 50 units/s";
  EXPECT_NEAR(death.retractSpeed, 50.0f + (0.1f - 50.0f) * 2.0f * dt, 1e-3f);
  EXPECT_NEAR(camera.fieldOfView, 60.0f + 3.0f * dt, 1e-4f);
  EXPECT_NEAR(volume.bloom.intensity, 10.0f * 5.0f * dt, 1e-4f);
  EXPECT_NEAR(volume.colourAdjustments.postExposure, -4.0f * dt, 1e-5f);
  float peak = 0.0f;
  int stageChangedAt = -1;
  for (int i = 0; i < 300; ++i) {
    Steps(1);
    peak = std::max(peak, volume.bloom.intensity);
    if (stageChangedAt < 0 && death.bloomStage == 1) stageChangedAt = i;
  }
  EXPECT_GE(stageChangedAt, 0) << "the bloom rises past the peak less 5, then falls";
  EXPECT_GT(peak, 5.0f);
  EXPECT_NEAR(volume.bloom.intensity, 2.0f, 0.05f) << "and settles at 2";
  EXPECT_NEAR(volume.colourAdjustments.saturation, -100.0f, 0.1f) << "grey";
  EXPECT_LT(death.retractSpeed, 0.2f) << "the flight back slows to a crawl";

  // Without a volume only the camera moves.
  engine::GameObject& plain = world.CreateObject("Plain Death Camera");
  auto& alone = plain.AddComponent<PlayerDeathAnimation>();
  Steps(1);
  EXPECT_EQ(alone.bloomStage, -1);
  EXPECT_LT(plain.transform().position().z, 0.0f);
}

}  // namespace
}  // namespace player_testing
