// Pictures of the heavy robot firing at the player and of a squad enemy's raised force field in
// a shipped Hard arena, offscreen (kept in the test output, shots/robot/).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "GameDriver.h"
#include "PictureCheck.h"
#include "engine/content/ContentLibrary.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/ai/AIStatemachine.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/BigRobot.h"
#include "game/ai/SpawnShieldOnStand.h"
#include "game/enemies/Forcefield.h"
#include "game/player/Weapon.h"

namespace app_testing {
namespace {

const std::filesystem::path kShots = std::filesystem::path(SF_SHOTS_DIR) / "robot";
const engine::LayerMask kGeometry{(1u << 0) | (1u << 10)};  // Default, Cover

class HeavyRobotShotsTest : public ::testing::Test {
 protected:
  HeavyRobotShotsTest() : driver(GameStack::Display::Offscreen, "heavyrobotshots", 960, 540) {}
  void SetUp() override {
    if (!driver.game()) GTEST_SKIP() << "SKIP: no offscreen GL context";
    std::filesystem::create_directories(kShots);
    ASSERT_TRUE(driver.game()->EnterScene("Simulation_Foundry"));
    driver.Frames(2);
    player = driver.world().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    camera = driver.world().FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
  }
  // The template spawned on open floor within `distance` ahead of the camera (the nearest open
  // spot from there down to 4), turned toward the player; null when none is open.
  engine::GameObject* SpawnAhead(const std::string& path, float distance) {
    engine::GameObject* templ = driver.game()->content().LoadTemplate(path);
    if (!templ) return nullptr;
    engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(driver.world());
    engine::Vec3 ahead = camera->transform().forward();
    ahead.y = 0.0f;
    const engine::Vec3 away = glm::normalize(ahead);
    const engine::Vec3 feet = player->transform().position();
    for (; distance > 4.0f; distance -= 1.0f) {
      if (physics->Raycast(feet + engine::Vec3(0.0f, 1.5f, 0.0f), away, distance + 1.0f, kGeometry)) continue;
      const engine::Vec3 spot = feet + away * distance;
      const auto floor = physics->Raycast(spot + engine::Vec3(0.0f, 1.0f, 0.0f), -engine::kUp, 2.0f, kGeometry);
      if (!floor) continue;
      return driver.world().Spawn(*templ, engine::Pose{floor->point, engine::LookRotation(-away)});
    }
    return nullptr;
  }

  GameDriver driver;
  engine::GameObject* player = nullptr;
  engine::GameObject* camera = nullptr;
};

TEST_F(HeavyRobotShotsTest, TheHeavyRobotFiringBothCannons) {
  engine::GameObject* spawned = SpawnAhead("templates/enemies/HeavyRobot", 15.0f);
  ASSERT_NE(spawned, nullptr) << "no open floor ahead of the player";
  auto* robot = spawned->GetComponent<SquadAI::BigRobot>();
  ASSERT_NE(robot, nullptr);
  bool fired = false;
  const engine::Connection shot = robot->components.weapon->OnShoot.Connect([&] { fired = true; });
  // Past its blindness it lines up; the picture is taken on the frame after a shot, tracers out.
  ASSERT_TRUE(driver.Until([&] { return robot->linedUp; }, 6.0));
  driver.Seconds(0.6);
  fired = false;
  ASSERT_TRUE(driver.Until([&] { return fired; }, 2.0)) << "the robot never fired";
  driver.Frames(1);
  ExpectShot(*driver.game(), kShots, "HeavyRobot_Firing", 400);
}

TEST_F(HeavyRobotShotsTest, ADefendersRaisedForceField) {
  engine::GameObject* spawned = SpawnAhead("templates/enemies/Defender", 9.0f);
  ASSERT_NE(spawned, nullptr) << "no open floor ahead of the player";
  auto* generator = spawned->GetComponent<SquadAI::SpawnShieldOnStand>();
  ASSERT_NE(generator, nullptr);
  // The Defender's own machine is kept from starting; a bare manager whose label the test writes
  // says when it stands.
  spawned->GetComponent<SquadAI::AIStatemachineManager>()->SetEnabled(false);
  auto& manager = spawned->AddComponent<SquadAI::AIStatemachineManager>();
  generator->manager = &manager;
  driver.Frames(1);
  manager.state = generator->standState;
  ASSERT_TRUE(driver.Until([&] { return generator->spawned; }, 1.0)) << "no shield rose";
  Forcefield* shield = generator->currentForcefield.get();
  ASSERT_NE(shield, nullptr);
  ASSERT_TRUE(driver.Until([&] { return shield->state == Forcefield::kStill; }, 3.0)) << "the shield never stood";
  driver.Frames(2);
  ExpectShot(*driver.game(), kShots, "Forcefield_Raised", 400);
}

}  // namespace
}  // namespace app_testing
