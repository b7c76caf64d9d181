// Offscreen pictures of the weapons in a shipped arena, kept in the test output (shots/weapons/):
// every held gun in the first-person view with the HUD's ammunition count, a shot with its
// tracer on the way to a wall and the sparks of its impact, and a shotgun blast's pellets. Each
// must show a real picture.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "GameDriver.h"
#include "PictureCheck.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TracerEffect.h"
#include "game/player/HitscanGun.h"
#include "game/player/PlayerWeaponInput.h"
#include "game/player/PlayerWeaponManager.h"
#include "game/player/WeaponNames.h"

namespace app_testing {
namespace {

const std::filesystem::path kShots = std::filesystem::path(SF_SHOTS_DIR) / "weapons";

class WeaponShotsTest : public ::testing::Test {
 protected:
  WeaponShotsTest() : driver(GameStack::Display::Offscreen, "weaponshots", 960, 540) {}
  void SetUp() override {
    if (!driver.game()) GTEST_SKIP() << "SKIP: no offscreen GL context";
    std::filesystem::create_directories(kShots);
    ASSERT_TRUE(driver.game()->EnterScene("Facility_Pillars"));
    driver.Frames(2);
    player = driver.world().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    camera = driver.world().FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
  }
  void Shot(const std::string& name, int minColours) { ExpectShot(*driver.game(), kShots, name, minColours); }
  // The gun in hand: the held weapon templates under the player's weapon manager, only `name`
  // active. The test pulls its trigger itself, so its input (which passes on the player's fire
  // button every physics step) is off.
  HitscanGun* Hold(const std::string& name) {
    PlayerWeaponManager* manager = player->GetComponentInChildren<PlayerWeaponManager>();
    if (!manager) return nullptr;
    engine::GameObject& slots = manager->gameObject();
    HitscanGun* held = nullptr;
    for (const auto& child : slots.children()) {
      const bool wanted = child->name() == name;
      child->SetActive(wanted);
      if (wanted) held = child->GetComponent<HitscanGun>();
    }
    if (!held) {
      engine::GameObject* templ = driver.game()->content().LoadTemplate("templates/weapons/" + name);
      if (!templ) return nullptr;
      engine::GameObject* copy = driver.world().Spawn(*templ, std::nullopt, &slots);
      held = copy ? copy->GetComponent<HitscanGun>() : nullptr;
    }
    if (held)
      if (PlayerWeaponInput* input = held->GetComponent<PlayerWeaponInput>()) input->SetEnabled(false);
    return held;
  }
  // Turns the player towards a wall seen square on and steps him up to `distance` units from it
  // (along the clear line of sight), so the crosshair rests on the wall.
  bool FaceAWall(float distance) {
    engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(driver.world());
    camera->transform().SetLocalEulerAngles(engine::Vec3(4.0f, 0.0f, 0.0f));
    for (int yaw = 0; yaw < 360; yaw += 5) {
      player->transform().SetEulerAngles(engine::Vec3(0.0f, static_cast<float>(yaw), 0.0f));
      const engine::Transform& eye = camera->transform();
      const auto hit = physics->Raycast(eye.position(), eye.forward(), 40.0f, engine::LayerMask{1u});  // Default
      if (!hit || hit->distance < distance || glm::dot(hit->normal, -eye.forward()) < 0.9f) continue;
      engine::Vec3 step = eye.forward() * (hit->distance - distance);
      step.y = 0.0f;
      player->transform().SetPosition(player->transform().position() + step);
      return true;
    }
    return false;
  }

  GameDriver driver;
  engine::GameObject* player = nullptr;
  engine::GameObject* camera = nullptr;
};

TEST_F(WeaponShotsTest, EveryGunInTheFirstPersonView) {
  for (int kind = 0; kind < kWeaponNamesCount; ++kind) {
    const std::string name(WeaponNameOf(static_cast<WeaponNames>(kind)));
    SCOPED_TRACE(name);
    HitscanGun* gun = Hold(name);
    ASSERT_NE(gun, nullptr);
    driver.Frames(3);
    Shot("Held_" + name, 250);
  }
}

TEST_F(WeaponShotsTest, AShotWithItsTracerAndImpactSparks) {
  const char* guns[] = {"AssaultRifle", "Raygun"};
  for (const char* name : guns) {
    SCOPED_TRACE(name);
    HitscanGun* gun = Hold(name);
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(FaceAWall(6.0f));
    driver.Frames(30);  // taken out, the spread back at its minimum
    gun->shooting = true;
    driver.Frames(1);
    gun->shooting = false;
    ASSERT_NE(gun->TraceFX.get(), nullptr);
    EXPECT_TRUE(gun->TraceFX->isActive()) << "the tracer flies";
    Shot(std::string("Shot_") + name, 300);
    driver.Frames(4);  // the tracer has arrived and faded; the sparks fly off the wall
    Shot(std::string("Impact_") + name, 300);
  }
}

TEST_F(WeaponShotsTest, AShotgunBlastWithItsPellets) {
  HitscanGun* gun = Hold("Shotgun");
  ASSERT_NE(gun, nullptr);
  ASSERT_TRUE(FaceAWall(5.0f));
  driver.Frames(45);
  gun->shooting = true;
  driver.Frames(1);
  gun->shooting = false;
  driver.Frames(2);
  Shot("Shot_Shotgun", 300);
}

}  // namespace
}  // namespace app_testing
