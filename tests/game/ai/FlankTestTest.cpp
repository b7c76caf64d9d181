/*
 * Lets a FlankTest component search a route on a real navigation mesh and walk its agent along it
 * to the player. The arena supplies floor, markers and player; Tester then adds a configured agent
 * whose search starts once it is activated. curWaypoint carries the progress: -1 before a route
 * exists, 0 on the way to the first waypoint, 1 from then on.
 */
#include "game/ai/FlankTest.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/RegisterNavigation.h"
#include "engine/navigation/SceneNavMesh.h"
#include "engine/render/LineEffect.h"
#include "game/ai/FlankCalculator.h"
#include "game/ai/RegisterAi.h"
#include "tests/game/ai/FlankFixture.h"

namespace SquadAI::testing {
namespace {

namespace fs = std::filesystem;
using engine::Vec3;

// Ignores height, so a vertical offset between the agent and a waypoint doesn't count as distance.
float Flat(const Vec3& a, const Vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// A walkable floor 80 x 80 around the route, with flank markers on one side: side A's first
// ray from the tester meets markers 20 and 35 away, the ray from the player along +x meets
// markers at x = 10 and 20.
class FlankTestArena : public FlankFixture {
 protected:
  FlankTestArena() {
    engine::RegisterNavigationTypes(registry);
    RegisterAiTypes(registry);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name keep tests running in parallel out of each other's navigation
    // cache; clearing it first drops leftovers from an earlier run.
    cacheDir = fs::temp_directory_path() / ("sf_flanktest_" + std::to_string(getpid()) + "_" + info->name());
    fs::remove_all(cacheDir);
    navigation = std::make_unique<engine::NavigationSystem>(world, cacheDir);
    world.BeginBatch();
    world.CreateObject("Navigation").AddComponent<engine::SceneNavMesh>();
    engine::GameObject& floor = world.CreateObject("Floor");
    // Half the box's 0.5 height, so the walkable top lies at y = 0. The floor spans z from -65 to
    // 15 and holds the whole route.
    floor.transform().SetPosition({0.0f, -0.25f, -25.0f});
    auto& box = floor.AddComponent<engine::BoxCollider>();
    box.size = Vec3(80.0f, 0.5f, 80.0f);
    box.Refresh();
    world.EndBatch();
    const Vec3 away = Vec3(0.70710678f, 0.0f, -0.70710678f);
    Marker(testerStart + away * 20.0f);
    Marker(testerStart + away * 35.0f);
    Marker({10.0f, 0.0f, 0.0f});
    Marker({20.0f, 0.0f, 0.0f});
    playerObject = &world.CreateObject("Player");
    playerObject->SetTag("Player");
  }
  ~FlankTestArena() override { fs::remove_all(cacheDir); }

  FlankTest& Tester(bool withPlayer = true) {
    engine::GameObject& object = world.CreateObject("FlankTester");
    object.transform().SetPosition(testerStart);
    // Kept inactive until player, mask and targets are set, so the search can't start from
    // half-filled settings.
    object.SetActive(false);
    auto& agent = object.AddComponent<engine::NavigationAgent>();
    agent.speed = 8.0f;
    agent.acceleration = 40.0f;
    auto& tester = object.AddComponent<FlankTest>();
    if (withPlayer) tester.player = playerObject;
    tester.mask = FlankMask();
    // Matches the nearer marker exactly: its error is 0 against 15 for the one 35 away, so the
    // first waypoint is predictable.
    tester.TargetDistance = 20.0f;
    tester.TargetAngle = 80.0f;
    object.SetActive(true);
    return tester;
  }

  const Vec3 testerStart{0.0f, 0.0f, -30.0f};
  fs::path cacheDir;
  // Built in the constructor body because it needs cacheDir. As a member of the derived class it
  // is destroyed before the fixture's world, which it refers to.
  std::unique_ptr<engine::NavigationSystem> navigation;
  engine::GameObject* playerObject = nullptr;
};

TEST_F(FlankTestArena, TheTesterWalksItsAgentAlongTheRouteAndOnToThePlayer) {
  FlankTest& tester = Tester();
  Frames(1);
  ASSERT_NE(tester.calculator(), nullptr);
  int frames = 0;
  while (tester.curWaypoint != 0 && frames++ < 5000) TickGivingWay(*tester.calculator());
  ASSERT_EQ(tester.curWaypoint, 0) << "the route came";
  ASSERT_EQ(tester.waypoints.size(), 2u);
  const Vec3 first = tester.waypoints[0];
  const Vec3 second = tester.waypoints[1];
  EXPECT_NEAR(Flat(first, testerStart), 20.0f, 1e-3f) << "the marker at the ideal distance";
  EXPECT_NEAR(Flat(tester.startPos, testerStart), 0.0f, 1e-3f);

  float nearestFirst = 1e9f;
  float nearestSecond = 1e9f;
  // Fifteen seconds of ticks. The legs measure about 20, 44.5 and 20 units, or roughly 10.6
  // seconds at speed 8, which leaves room for acceleration and turns.
  for (int i = 0; i < 60 * 15; ++i) {
    Frames(1);
    const Vec3 here = tester.transform().position();
    nearestFirst = std::min(nearestFirst, Flat(here, first));
    // Measured only after the advance, so passing near the second waypoint earlier can't satisfy
    // the check.
    if (tester.curWaypoint == 1) nearestSecond = std::min(nearestSecond, Flat(here, second));
  }
  EXPECT_TRUE(tester.started);
  EXPECT_LT(nearestFirst, FlankTest::kReachDistance) << "walked to the first waypoint";
  EXPECT_EQ(tester.curWaypoint, 1) << "advanced once and never beyond the route";
  EXPECT_LT(nearestSecond, FlankTest::kReachDistance) << "walked to the second waypoint";
  EXPECT_LT(Flat(tester.transform().position(), playerObject->transform().position()), 3.0f) << "went on to the player";

  const auto* line = tester.GetComponent<engine::LineEffect>();
  ASSERT_NE(line, nullptr) << "the route is drawn";
  // The start position plus the two waypoints.
  ASSERT_EQ(line->points.size(), 3u);
  EXPECT_EQ(line->points[1], first);
  EXPECT_EQ(line->points[2], second);
}

TEST_F(FlankTestArena, WithoutAPlayerTheTesterSearchesNothing) {
  FlankTest& tester = Tester(false);
  // Thirty frames are ample, since a tester with a player has its calculator after one.
  Frames(30);
  EXPECT_EQ(tester.calculator(), nullptr);
  EXPECT_EQ(tester.curWaypoint, -1);
  EXPECT_FALSE(tester.started);
}

}  // namespace
}  // namespace SquadAI::testing
