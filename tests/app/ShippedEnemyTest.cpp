// A shipped squad enemy spawned in a shipped arena, headless: its AI reaches the real body's
// locomotion, and its perception sees the player across open ground.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "GameDriver.h"
#include "engine/content/ContentLibrary.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/ai/AIBlackboard.h"
#include "game/ai/AIController.h"
#include "game/enemies/AnimatedLocomotion.h"

namespace app_testing {
namespace {

constexpr float kDistance = 8.0f;
const engine::LayerMask kGeometry{(1u << 0) | (1u << 10)};  // Default, Cover

class ShippedEnemyTest : public ::testing::TestWithParam<const char*> {
 protected:
  ShippedEnemyTest() : driver(GameStack::Display::Headless, "shippedenemy") {}
  void SetUp() override {
    ASSERT_NE(driver.game(), nullptr);
    ASSERT_TRUE(driver.game()->EnterScene("Facility_Pillars"));
    driver.Frames(2);
    player = driver.world().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
  }
  // The enemy template spawned kDistance from the player on open floor, facing him.
  SquadAI::AIController* SpawnFacingThePlayer(const std::string& kind) {
    engine::GameObject* templ = driver.game()->content().LoadTemplate("templates/enemies/" + kind);
    if (!templ) return nullptr;
    engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(driver.world());
    const engine::Vec3 feet = player->transform().position();
    const engine::Vec3 eye = feet + engine::Vec3(0.0f, 1.5f, 0.0f);
    for (int yaw = 0; yaw < 360; yaw += 15) {
      const float r = glm::radians(static_cast<float>(yaw));
      const engine::Vec3 away(std::sin(r), 0.0f, std::cos(r));
      if (physics->Raycast(eye, away, kDistance + 1.0f, kGeometry)) continue;
      const engine::Vec3 spot = feet + away * kDistance;
      const auto floor = physics->Raycast(spot + engine::Vec3(0.0f, 1.0f, 0.0f), -engine::kUp, 2.0f, kGeometry);
      if (!floor) continue;
      engine::Pose pose{floor->point, engine::LookRotation(-away)};
      engine::GameObject* enemy = driver.world().Spawn(*templ, pose);
      return enemy ? enemy->GetComponentInChildren<SquadAI::AIController>() : nullptr;
    }
    return nullptr;
  }

  GameDriver driver;
  engine::GameObject* player = nullptr;
};

TEST_P(ShippedEnemyTest, TheBlackboardsRequestsReachTheBodysLocomotion) {
  SquadAI::AIController* brain = SpawnFacingThePlayer(GetParam());
  ASSERT_NE(brain, nullptr) << "no open ground around the player";
  auto* body = brain->gameObject().GetComponentInChildren<AnimatedLocomotion>();
  ASSERT_NE(body, nullptr);
  SquadAI::ComponentBlackboard& components = brain->components;
  ASSERT_EQ(components.locomotion, static_cast<SquadAI::LocomotionRequests*>(body));

  components.ShootPlayer();
  EXPECT_TRUE(body->shootPlayer);
  components.StopShootingPlayer();
  EXPECT_FALSE(body->shootPlayer);

  // The template names the body, its agent and its gun for the states.
  EXPECT_EQ(components.aiObject.get(), &brain->gameObject());
  ASSERT_TRUE(components.weapon);
  ASSERT_TRUE(components.navigation);
  driver.Frames(1);
  components.AimAtPlayer(player->transform());  // learns the muzzle
  components.AimAtPlayer(player->transform());
  EXPECT_GT(body->aimSwitchOff, driver.world().time().time) << "the aim request did not arrive";

  ASSERT_TRUE(components.navigation->SetDestination(player->transform().position()));
  body->move = false;
  const bool walked = driver.Until(
      [&] {
        if (!components.Navigate()) return false;
        return body->move && glm::length(body->moveDirection) > 0.5f;
      },
      1.0);
  EXPECT_TRUE(walked) << "the walk request did not arrive";

  EXPECT_FALSE(components.locomotion->Interrupted());
  body->interrupt = true;
  EXPECT_TRUE(components.locomotion->Interrupted());
  body->interrupt = false;
}

TEST_P(ShippedEnemyTest, AnEnemyFacingThePlayerInTheOpenSeesHimWithinTenFrames) {
  SquadAI::AIController* brain = SpawnFacingThePlayer(GetParam());
  ASSERT_NE(brain, nullptr) << "no open ground around the player";
  ASSERT_NE(brain->Blackboard(), nullptr);
  // The start-up grace period keeps every enemy blind at first; from its end the next sight
  // phase of the ten-frame cycle must see the player.
  driver.Seconds(SquadAI::AIController::kGraceSeconds + 0.05);
  brain->transform().SetRotation(
      engine::LookRotation(engine::SafeNormalize(player->transform().position() - brain->transform().position())));
  bool seen = false;
  for (int frame = 0; frame < 10 && !seen; ++frame) {
    driver.Frames(1);
    seen = brain->Blackboard()->CanSeePlayer();
  }
  EXPECT_TRUE(seen);
}

INSTANTIATE_TEST_SUITE_P(SquadKinds, ShippedEnemyTest, ::testing::Values("Simple", "Defender", "Flanker", "Pusher"));

}  // namespace
}  // namespace app_testing
