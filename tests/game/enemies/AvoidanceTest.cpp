// A standing enemy whose navigation agent wants to move (local avoidance, a destination the AI
// set without a move request) walks by root motion along the agent's desired velocity.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/RegisterNavigation.h"
#include "engine/navigation/SceneNavMesh.h"
#include "tests/game/enemies/LocomotionFixture.h"

namespace enemies_testing {
namespace {

namespace fs = std::filesystem;
using engine::Vec3;

// Adds a navigation system and a nav mesh object to the locomotion fixture, then lets an agent
// with a destination pull along a standing body for which the test sets no move request. The agent
// only steers: its wish becomes a strafe, the body walks it, and the agent's simulated position
// has to keep up with the body. The cache directory carries the process id, so test processes
// running side by side do not share it.
class AvoidanceTest : public LocomotionTest {
 protected:
  AvoidanceTest() {
    engine::RegisterNavigationTypes(registry);
    cacheDir = fs::temp_directory_path() / ("sf_avoidance_" + std::to_string(getpid()));
    fs::remove_all(cacheDir);
    navigation = std::make_unique<engine::NavigationSystem>(world, cacheDir);
    world.CreateObject("navigation").AddComponent<engine::SceneNavMesh>();
  }
  ~AvoidanceTest() override {
    // The system goes before its directory: as a member it would otherwise outlive this body, and
    // its files would be removed under it.
    navigation.reset();
    fs::remove_all(cacheDir);
  }

  fs::path cacheDir;
  std::unique_ptr<engine::NavigationSystem> navigation;
};

TEST_F(AvoidanceTest, AStandingBodyWalksWhereItsAgentSteersAndStandsOnceTheAgentIsStill) {
  AnimatedLocomotion& l = Enemy(Vec3(0.0f), false);
  auto& agent = l.gameObject().AddComponent<engine::NavigationAgent>();
  agent.updatePosition = false;
  agent.updateRotation = false;
  agent.radius = 0.4f;
  agent.stoppingDistance = 0.5f;
  Frames(2);
  ASSERT_TRUE(agent.IsOnNavMesh());
  ASSERT_TRUE(agent.SetDestination(Vec3(6.0f, 0.0f, 0.0f)));  // to the right: a strafe
  Frames(10);
  EXPECT_TRUE(l.avoiding);
  EXPECT_FLOAT_EQ(l.desiredSpeed, AnimatedLocomotion::kAvoidSpeed);
  EXPECT_NEAR(Param(l, "WalkAngle"), 90.0f, 10.0f);
  Seconds(6.0);
  // The agent may stop 0.5 short, so the bound of 1.5 leaves one more unit of slack.
  EXPECT_LT(glm::distance(l.transform().position(), Vec3(6.0f, 0.0f, 0.0f)), 1.5f);
  EXPECT_LT(glm::distance(agent.simulatedPosition(), l.transform().position()), 0.1f) << "the agent follows the body";
  EXPECT_FALSE(l.avoiding);
  EXPECT_NEAR(Param(l, "Speed"), 0.0f, 0.05f);
}

}  // namespace
}  // namespace enemies_testing
