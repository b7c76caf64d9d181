// The heavy robot of a Hard arena, headless: spawned 16 to 24 units from a player who stands still,
// turned away from him, it walks in, lines up, fires both cannons while it closes in, stops
// within 12 and its shots take the player's health; a player who steps to its side makes it
// turn on the spot. A squad enemy's shield stops the player's shots but not its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "GameDriver.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/ai/AIController.h"
#include "game/ai/AIStatemachine.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/BigRobot.h"
#include "game/ai/SpawnShieldOnStand.h"
#include "game/enemies/Forcefield.h"
#include "game/player/Health.h"
#include "game/player/HitscanGun.h"
#include "game/player/Weapon.h"

namespace app_testing {
namespace {

constexpr float kDistance = 24.0f;
constexpr float kMinDistance = 16.0f;  // nearer spots when the arena has no open 24
const engine::LayerMask kGeometry{(1u << 0) | (1u << 10)};  // Default, Cover

class ShippedHeavyRobotTest : public ::testing::Test {
 protected:
  ShippedHeavyRobotTest() : driver(GameStack::Display::Headless, "shippedheavyrobot") {}
  void SetUp() override {
    ASSERT_NE(driver.game(), nullptr);
    // A level of the Hard pools whose Hard waves bring the heavy robot.
    ASSERT_TRUE(driver.game()->EnterScene("Simulation_Foundry"));
    driver.Frames(2);
    player = driver.world().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
  }
  // The shipped robot on open floor kDistance (else down to kMinDistance) from the player, turned 90 degrees away from him.
  SquadAI::BigRobot* SpawnTurnedAway() {
    engine::GameObject* templ = driver.game()->content().LoadTemplate("templates/enemies/HeavyRobot");
    if (!templ) return nullptr;
    engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(driver.world());
    const engine::Vec3 feet = player->transform().position();
    for (float reach = kDistance; reach >= kMinDistance; reach -= 2.0f)
    for (int yaw = 0; yaw < 360; yaw += 5) {
      const float r = glm::radians(static_cast<float>(yaw));
      const engine::Vec3 away(std::sin(r), 0.0f, std::cos(r));
      const engine::Vec3 side = glm::cross(engine::kUp, away);
      // Clear across the robot's width all the way, at its eye and at its guns.
      bool open = true;
      for (float s : {-0.8f, 0.0f, 0.8f})
        for (float h : {1.0f, 2.2f})
          if (physics->Raycast(feet + engine::Vec3(0.0f, h, 0.0f) + side * s, away, reach + 1.0f, kGeometry))
            open = false;
      if (!open) continue;
      const engine::Vec3 spot = feet + away * reach;
      const auto floor = physics->Raycast(spot + engine::Vec3(0.0f, 1.0f, 0.0f), -engine::kUp, 2.0f, kGeometry);
      if (!floor) continue;
      engine::Pose pose{floor->point, engine::LookRotation(side)};
      engine::GameObject* robot = driver.world().Spawn(*templ, pose);
      return robot ? robot->GetComponent<SquadAI::BigRobot>() : nullptr;
    }
    return nullptr;
  }

  GameDriver driver;
  engine::GameObject* player = nullptr;
};

TEST_F(ShippedHeavyRobotTest, TheHardArenasHeavyRobotClosesInAndFiresAtAStandingPlayer) {
  SquadAI::BigRobot* robot = SpawnTurnedAway();
  ASSERT_NE(robot, nullptr) << "no open ground around the player";
  ASSERT_TRUE(robot->components.weapon);
  ASSERT_TRUE(robot->secondWeapon);
  ASSERT_TRUE(robot->eyeWeapon);
  ASSERT_EQ(robot->aimControllers.size(), 3u);
  Health* health = player->GetComponent<Health>();
  ASSERT_NE(health, nullptr);
  const float startHealth = health->currentHealth;
  int mainShots = 0;
  int secondShots = 0;
  const engine::Connection mainShot = robot->components.weapon->OnShoot.Connect([&] { ++mainShots; });
  const engine::Connection secondShot = robot->secondWeapon->OnShoot.Connect([&] { ++secondShots; });
  const engine::Vec3 start = robot->transform().position();
  const engine::Vec3 stand = player->transform().position();
  auto distance = [&] { return glm::distance(robot->transform().position(), player->transform().position()); };

  // Blind for its first 3 s, it walks at the player without firing (its agent turns it toward
  // him on the way); once it sees him it lines up before it fires.
  ASSERT_TRUE(driver.Until([&] { return robot->canSeePlayer; }, 5.0)) << "the robot never saw the player";
  EXPECT_EQ(mainShots, 0) << "no shot while it had not found the player";
  const engine::Vec3 found = robot->transform().position();
  EXPECT_GT(glm::distance(found, start), 1.0f) << "while it has not found the player it walks at him";
  ASSERT_TRUE(driver.Until([&] { return robot->linedUp; }, 5.0)) << "the robot never turned to the player";
  EXPECT_LT(glm::distance(robot->transform().position(), found), 1.0f) << "it turned on the spot";
  EXPECT_EQ(mainShots, 0) << "no shot before it faced the player";

  // Lined up, it walks in firing and stands once within 12.
  engine::Animator* anim = robot->anim.get();
  ASSERT_NE(anim, nullptr);
  bool walkedFiring = false;  // a frame lined up and walking, its feet travelling
  ASSERT_TRUE(driver.Until([&] { return robot->inRange || !player->activeInHierarchy(); }, 20.0, [&] {
    if (robot->linedUp && !robot->inRange && anim->GetBool("Walk") && !anim->GetBool("Standing")) walkedFiring = true;
  })) << "the robot never closed in; it stands " << distance() << " away";
  EXPECT_TRUE(walkedFiring) << "lined up, it walks in before it stands";
  EXPECT_LT(distance(), SquadAI::BigRobot::kRange + 0.5f);
  EXPECT_GT(mainShots, 0);
  EXPECT_GT(secondShots, 0);
  const engine::Vec3 stood = robot->transform().position();
  driver.Seconds(2.0);
  EXPECT_LT(glm::distance(robot->transform().position(), stood), 0.6f) << "in range it stands";
  EXPECT_TRUE(anim->GetBool("Standing"));
  EXPECT_FALSE(anim->GetBool("Walk"));
  EXPECT_LT(health->currentHealth, startHealth) << "its shots took the player's health";
  EXPECT_LT(glm::distance(player->transform().position(), stand), 0.5f) << "the player stood still";

  // The player steps round to the robot's side: it stops firing and turns on the spot by its
  // turning clips until it faces him again.
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(driver.world());
  const engine::Vec3 eye = robot->transform().position() + engine::Vec3(0.0f, 1.5f, 0.0f);
  bool moved = false;
  for (float reach : {8.0f, 6.0f})
    for (float angle : {90.0f, -90.0f, 70.0f, -70.0f, 110.0f, -110.0f}) {
      if (moved) break;
      const engine::Vec3 side = engine::AngleAxis(angle, engine::kUp) * robot->transform().forward();
      if (physics->Raycast(eye, side, reach + 1.0f, kGeometry)) continue;
      const engine::Vec3 spot = robot->transform().position() + side * reach;
      if (!physics->Raycast(spot + engine::Vec3(0.0f, 1.0f, 0.0f), -engine::kUp, 2.0f, kGeometry)) continue;
      player->transform().SetPosition(spot);
      moved = true;
    }
  ASSERT_TRUE(moved) << "no open floor beside the robot";
  ASSERT_TRUE(driver.Until([&] { return !robot->linedUp; }, 1.0));
  driver.Frames(1);  // the frame that clears linedUp still fires
  EXPECT_FALSE(robot->components.weapon->shooting);
  const engine::Vec3 turnedAt = robot->transform().position();
  ASSERT_TRUE(driver.Until([&] { return robot->linedUp; }, 5.0)) << "the robot never turned to the player";
  EXPECT_LT(glm::distance(robot->transform().position(), turnedAt), 1.0f) << "it turned on the spot";
}

// A shipped Defender's shield stops the player's shots on its own health, while the Defender's
// own shots pass through it to the player.
TEST_F(ShippedHeavyRobotTest, AShieldStopsThePlayersShotsButNotItsEnemys) {
  engine::GameObject* templ = driver.game()->content().LoadTemplate("templates/enemies/Defender");
  ASSERT_NE(templ, nullptr);
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(driver.world());
  const engine::Vec3 eye = player->transform().position() + engine::Vec3(0.0f, 1.5f, 0.0f);
  engine::GameObject* defender = nullptr;
  for (int yaw = 0; yaw < 360 && !defender; yaw += 10) {
    const float r = glm::radians(static_cast<float>(yaw));
    const engine::Vec3 away(std::sin(r), 0.0f, std::cos(r));
    if (physics->Raycast(eye, away, 11.0f, kGeometry)) continue;
    defender = driver.world().Spawn(*templ, engine::Pose{player->transform().position() + away * 10.0f,
                                                         engine::LookRotation(-away)});
  }
  ASSERT_NE(defender, nullptr) << "no open ground around the player";
  auto* generator = defender->GetComponent<SquadAI::SpawnShieldOnStand>();
  ASSERT_NE(generator, nullptr);
  // The Defender's own machine is kept from starting; a bare manager whose label the test writes
  // says when it stands.
  defender->GetComponent<SquadAI::AIStatemachineManager>()->SetEnabled(false);
  auto& manager = defender->AddComponent<SquadAI::AIStatemachineManager>();
  generator->manager = &manager;
  driver.Frames(1);
  manager.state = generator->standState;
  ASSERT_TRUE(driver.Until([&] { return generator->spawned; }, 1.0));
  Forcefield* shield = generator->currentForcefield.get();
  ASSERT_NE(shield, nullptr);
  driver.Seconds(1.5);  // risen
  ASSERT_TRUE(shield->hp);
  const float shieldHealth = shield->hp->currentHealth;
  auto* enemyHealth = defender->GetComponent<Health>();
  ASSERT_NE(enemyHealth, nullptr);
  const float defenderHealth = enemyHealth->currentHealth;

  auto* gun = player->GetComponentInChildren<HitscanGun>();
  ASSERT_NE(gun, nullptr);
  const engine::Vec3 target = defender->transform().position() + engine::Vec3(0.0f, 1.2f, 0.0f);
  const DamageDescriptor mine = gun->FireRaycast(eye, glm::normalize(target - eye), gun->range, gun->mask, 0.05f);
  EXPECT_EQ(mine.component.get(), static_cast<IDamagable*>(shield->hp.get())) << "the player's shot hit the shield";
  EXPECT_LT(shield->hp->currentHealth, shieldHealth);
  EXPECT_FLOAT_EQ(enemyHealth->currentHealth, defenderHealth);

  auto* enemyGun = dynamic_cast<HitscanGun*>(defender->GetComponent<SquadAI::AIController>()->components.weapon.get());
  ASSERT_NE(enemyGun, nullptr);
  const engine::Vec3 from = defender->transform().position() + engine::Vec3(0.0f, 1.5f, 0.0f);
  const engine::Vec3 chest = player->transform().position() + engine::Vec3(0.0f, 1.0f, 0.0f);
  const DamageDescriptor theirs =
      enemyGun->FireRaycast(from, glm::normalize(chest - from), enemyGun->range, enemyGun->mask, 0.05f);
  EXPECT_EQ(theirs.component.get(), static_cast<IDamagable*>(player->GetComponent<Health>()))
      << "the Defender's shot passed its own shield";
}

// A shipped Pusher and Defender running their own machines raise their shields while they stand
// and shoot at a player in the open.
TEST_F(ShippedHeavyRobotTest, ShippedSquadKindsRaiseShieldsWhileTheyStandAndShoot) {
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(driver.world());
  const engine::Vec3 eye = player->transform().position() + engine::Vec3(0.0f, 1.5f, 0.0f);
  std::vector<SquadAI::SpawnShieldOnStand*> generators;
  for (const char* kind : {"Defender", "Pusher"}) {
    engine::GameObject* templ = driver.game()->content().LoadTemplate(std::string("templates/enemies/") + kind);
    ASSERT_NE(templ, nullptr);
    for (int yaw = generators.empty() ? 0 : 180; yaw < 360 + 180; yaw += 10) {
      const float r = glm::radians(static_cast<float>(yaw));
      const engine::Vec3 away(std::sin(r), 0.0f, std::cos(r));
      if (physics->Raycast(eye, away, 13.0f, kGeometry)) continue;
      engine::GameObject* enemy = driver.world().Spawn(
          *templ, engine::Pose{player->transform().position() + away * 12.0f, engine::LookRotation(-away)});
      ASSERT_NE(enemy, nullptr);
      generators.push_back(enemy->GetComponent<SquadAI::SpawnShieldOnStand>());
      ASSERT_NE(generators.back(), nullptr);
      break;
    }
  }
  ASSERT_EQ(generators.size(), 2u) << "no open ground around the player";
  std::vector<bool> raised(generators.size(), false);
  driver.Until(
      [&] { return std::all_of(raised.begin(), raised.end(), [](bool r) { return r; }); }, 40.0,
      [&] {
        for (std::size_t i = 0; i < generators.size(); ++i)
          if (generators[i] && generators[i]->spawned) {
            raised[i] = true;
            EXPECT_EQ(generators[i]->manager->state, generators[i]->standState);
          }
      });
  EXPECT_TRUE(raised[0]) << "the Defender never raised its shield";
  EXPECT_TRUE(raised[1]) << "the Pusher never raised its shield";
}

}  // namespace
}  // namespace app_testing
