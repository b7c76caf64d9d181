#include "game/ai/FlankCalculator.h"

#include <cmath>

#include "tests/game/ai/FlankFixture.h"

namespace SquadAI::testing {
namespace {

using engine::Vec2;
using engine::Vec3;
using FlankType = FlankCalculator::FlankType;
using Solution = FlankCalculator::Solution;
using RoomBuffers = std::array<FlankCalculator::RoomBuffer, 2>;

constexpr float kDiagonal = 0.70710678f;

void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// ---- Flank type ----------------------------------------------------------------------------

struct TypeCase {
  const char* name;
  Vec2 enemy;  // the player stands at the origin
  FlankType expected;
};

TEST(FlankType, RaysRunAcrossTheLineBetweenEnemyAndPlayer) {
  const TypeCase cases[] = {
      {"due north (0)", {0.0f, 10.0f}, FlankType::Horizontal},
      {"due south (180)", {0.0f, -10.0f}, FlankType::Horizontal},
      {"due east (90)", {10.0f, 0.0f}, FlankType::Vertical},
      {"due west (90)", {-10.0f, 0.0f}, FlankType::Vertical},
      {"exactly 45", {10.0f, 10.0f}, FlankType::Horizontal},
      {"exactly 135", {10.0f, -10.0f}, FlankType::Horizontal},
      {"exactly 45 to the west", {-7.0f, 7.0f}, FlankType::Horizontal},
      {"just past 45", {10.0f, 9.9f}, FlankType::Vertical},
      {"just short of 135", {10.0f, -9.9f}, FlankType::Vertical},
      {"on top of the player", {0.0f, 0.0f}, FlankType::Horizontal},
  };
  for (const TypeCase& c : cases) {
    EXPECT_EQ(FlankCalculator::CalculateFlankType(c.enemy, Vec2(0.0f)), c.expected) << c.name;
  }
  const Vec2 condensed = FlankCalculator::CondensePosition(Vec3(3.0f, 7.0f, -2.0f));
  EXPECT_EQ(condensed, Vec2(3.0f, -2.0f));
}

// ---- Rating one side -----------------------------------------------------------------------

RoomBuffers Buffers(std::vector<Vec3> first, std::vector<Vec3> second) {
  RoomBuffers buffers;
  buffers[0].waypoints = std::move(first);
  buffers[1].waypoints = std::move(second);
  return buffers;
}

struct RatingCase {
  const char* name;
  RoomBuffers buffers;
  float range;
  int complete;
  Vec3 first;
  Vec3 second;
  float rating;
};

TEST(FlankRating, FirstLegAndTurnAreRatedAgainstTheIdeals) {
  // The start is the origin; ideal distance 50, ideal turn 80 degrees. From a first waypoint at
  // (0, 0, 50) the way back points along -z: a second waypoint along +x turns 90, one at
  // (1, 0, 1) 135 and one at (-1, 0, -1) 45.
  const Vec3 player80(10.0f * std::sin(glm::radians(80.0f)), 0.0f, 50.0f - 10.0f * std::cos(glm::radians(80.0f)));
  const RatingCase cases[] = {
      {"a candidate at exactly the ideal distance rates 0 for the first leg",
       Buffers({{0, 0, 30}, {0, 0, 50}, {0, 0, 75}}, {{10, 0, 50}}),
       200.0f,
       2,
       {0, 0, 50},
       {10, 0, 50},
       10.0f},
      {"equal first-leg errors keep the earlier candidate",
       Buffers({{0, 0, 40}, {0, 0, 60}}, {{10, 0, 40}}),
       200.0f,
       2,
       {0, 0, 40},
       {10, 0, 40},
       20.0f},
      {"the smallest angle error wins the second waypoint",
       Buffers({{0, 0, 50}}, {{10, 0, 60}, {-10, 0, 40}, {10, 0, 50}}),
       200.0f,
       2,
       {0, 0, 50},
       {10, 0, 50},
       10.0f},
      {"the player's position is chosen when it makes the best turn",
       Buffers({{0, 0, 50}}, {{10, 0, 50}, player80}),
       200.0f,
       2,
       {0, 0, 50},
       player80,
       0.0f},
      {"a candidate off the ideal by the range or more is never accepted",
       Buffers({{0, 0, 75}, {0, 0, 25}}, {{10, 0, 0}}),
       25.0f,
       0,
       {0, 0, 0},
       {10, 0, 0},
       25.0f + 80.0f},
      {"no candidates: incomplete, zero first waypoint, the range as first-leg error",
       Buffers({}, {{0, 0, 30}}),
       200.0f,
       0,
       {0, 0, 0},
       {0, 0, 30},
       200.0f + 80.0f},
  };
  for (const RatingCase& c : cases) {
    const Solution s = FlankCalculator::RateSide(Vec3(0.0f), c.buffers, c.range, 50.0f, 80.0f);
    EXPECT_EQ(s.complete, c.complete) << c.name;
    ExpectNear(s.waypoints[0], c.first, c.name);
    ExpectNear(s.waypoints[1], c.second, c.name);
    EXPECT_NEAR(s.rating, c.rating, 1e-3f) << c.name;
  }
}

struct ChoiceCase {
  const char* name;
  float ratingA;
  int completeA;
  float ratingB;
  int completeB;
  bool choosesA;
};

TEST(FlankRating, TheBetterCompleteRouteIsChosen) {
  const ChoiceCase cases[] = {
      {"A lower, both complete", 5.0f, 2, 10.0f, 2, true},
      {"B lower, both complete", 10.0f, 2, 5.0f, 2, false},
      {"a tie with both complete goes to B", 5.0f, 2, 5.0f, 2, false},
      {"a tie goes to A when B is incomplete", 5.0f, 2, 5.0f, 0, true},
      {"A incomplete, B complete", 1.0f, 0, 10.0f, 2, false},
      {"neither complete: A", 280.0f, 0, 200.0f, 0, true},
  };
  for (const ChoiceCase& c : cases) {
    Solution a;
    a.rating = c.ratingA;
    a.complete = c.completeA;
    Solution b;
    b.rating = c.ratingB;
    b.complete = c.completeB;
    EXPECT_EQ(FlankCalculator::ChoosesRouteA(a, b), c.choosesA) << c.name;
  }
}

// ---- Whole searches in a world -------------------------------------------------------------

// The enemy stands 30 south of the player: rays run along x. Side A's first rays leave the
// enemy toward (+1, 0, -1), side B's toward (-1, 0, -1); the second rays run from the player
// along +x (A) and -x (B). `sign` mirrors the markers from side A to side B.
class FlankSearch : public FlankFixture {
 protected:
  const Vec3 start{0.0f, 0.0f, -30.0f};
  const Vec3 player{0.0f, 0.0f, 0.0f};

  Vec3 AwayFromEnemy(float sign, float distance) const {
    return start + Vec3(sign * kDiagonal, 0.0f, -kDiagonal) * distance;
  }
  // A side whose first-leg candidates are 20 and 50 (the ideal) from the enemy.
  void IdealSide(float sign) {
    Marker(AwayFromEnemy(sign, 20.0f));
    Marker(AwayFromEnemy(sign, 50.0f));
    Marker({sign * 20.0f, 0.0f, 0.0f});
    Marker({sign * 40.0f, 0.0f, 0.0f});
  }
  // A side whose first-leg candidates are both 20 off the ideal.
  void PoorSide(float sign) {
    Marker(AwayFromEnemy(sign, 30.0f));
    Marker(AwayFromEnemy(sign, 70.0f));
    Marker({sign * 20.0f, 0.0f, 0.0f});
    Marker({sign * 40.0f, 0.0f, 0.0f});
  }
};

TEST_F(FlankSearch, WithBothSidesOpenTheBetterSideIsDelivered) {
  struct Case {
    const char* name;
    float idealSide;  // +1: side A is the better one; -1: side B
  };
  for (const Case& c : {Case{"side A better", 1.0f}, Case{"side B better", -1.0f}}) {
    SCOPED_TRACE(c.name);
    IdealSide(c.idealSide);
    PoorSide(-c.idealSide);
    routes.clear();
    std::shared_ptr<FlankCalculator> calculator = Search(start, player);
    RunToEnd(*calculator);
    ASSERT_FALSE(calculator->Working());
    ASSERT_EQ(routes.size(), 1u);
    ExpectNear(routes[0][0], AwayFromEnemy(c.idealSide, 50.0f), "first waypoint: the ideal marker");
    ExpectNear(routes[0][1], Vec3(c.idealSide * 40.0f, 0.0f, 0.0f), "second waypoint: the best turn");
    EXPECT_EQ(calculator->solutionBufferA().complete, 2);
    EXPECT_EQ(calculator->solutionBufferB().complete, 2);
    EXPECT_EQ(calculator->OnCalculateFlank.listenerCount(), 0) << "listeners go after the delivery";
    std::vector<engine::GameObject*> markers;
    for (auto& root : world.activeScene()->roots())
      if (root->name() == "marker") markers.push_back(root.get());
    for (engine::GameObject* marker : markers) world.DestroyNow(*marker);
  }
}

TEST_F(FlankSearch, WithOneSideOpenThatSideIsDelivered) {
  IdealSide(-1.0f);  // markers on side B only
  std::shared_ptr<FlankCalculator> calculator = Search(start, player);
  RunToEnd(*calculator);
  ASSERT_EQ(routes.size(), 1u);
  EXPECT_EQ(calculator->solutionBufferA().complete, 0);
  EXPECT_EQ(calculator->solutionBufferB().complete, 2);
  ExpectNear(routes[0][0], AwayFromEnemy(-1.0f, 50.0f), "side B's ideal marker");
  // Side A's first rays found nothing either way; its ray across the player fell back to the
  // markers toward -x, and the player's own position comes last.
  EXPECT_TRUE(calculator->boundaryBufferA()[0].waypoints.empty());
  const auto& secondsA = calculator->boundaryBufferA()[1].waypoints;
  ASSERT_EQ(secondsA.size(), 3u);
  ExpectNear(secondsA[0], Vec3(-20.0f, 0.0f, 0.0f), "fallback hit, nearest first");
  ExpectNear(secondsA[2], player, "the player last");
}

TEST_F(FlankSearch, WithNoMarkersRouteAComesWithAZeroFirstWaypoint) {
  const Vec3 enemyAt(5.0f, 1.0f, -20.0f);
  std::shared_ptr<FlankCalculator> calculator = Search(enemyAt, Vec3(5.0f, 3.0f, 10.0f));
  const int frames = RunToEnd(*calculator);
  EXPECT_GE(frames, 10) << "two waits, then ray casting on consecutive frames";
  ASSERT_FALSE(calculator->Working());
  ASSERT_EQ(routes.size(), 1u);
  ExpectNear(routes[0][0], Vec3(0.0f), "zero: an empty slot");
  ExpectNear(routes[0][1], Vec3(5.0f, 1.0f, 10.0f), "the player at the enemy's height");
}

TEST_F(FlankSearch, TooFewHitsFallBackToTheOppositeDirection) {
  // One marker on side A's first ray and two along +x from the enemy: the fallback ray's hits
  // become side A's first-leg candidates.
  Marker(AwayFromEnemy(1.0f, 50.0f));
  Marker({20.0f, 0.0f, -30.0f});
  Marker({50.0f, 0.0f, -30.0f});
  std::shared_ptr<FlankCalculator> calculator = Search(start, player);
  RunToEnd(*calculator);
  const auto& firsts = calculator->boundaryBufferA()[0].waypoints;
  ASSERT_EQ(firsts.size(), 2u);
  ExpectNear(firsts[0], Vec3(20.0f, 0.0f, -30.0f), "nearest first");
  ExpectNear(firsts[1], Vec3(50.0f, 0.0f, -30.0f), "then the farther");
}

TEST_F(FlankSearch, AMarkerDestroyedDuringTheCastingIsSkipped) {
  IdealSide(1.0f);
  std::shared_ptr<FlankCalculator> calculator = Search(start, player);
  Frames(2);  // the first two rays have been cast
  engine::GameObject* ideal = nullptr;
  for (auto& root : world.activeScene()->roots())
    if (root->name() == "marker" && glm::distance(root->transform().position(), AwayFromEnemy(1.0f, 50.0f)) < 0.01f)
      ideal = root.get();
  ASSERT_NE(ideal, nullptr);
  world.Destroy(ideal);
  RunToEnd(*calculator);
  ASSERT_EQ(routes.size(), 1u);
  ASSERT_EQ(calculator->boundaryBufferA()[0].waypoints.size(), 1u);
  ExpectNear(routes[0][0], AwayFromEnemy(1.0f, 20.0f), "the remaining marker");
}

TEST_F(FlankSearch, TheSearchRunsOnWhenTheCallerLetsGo) {
  IdealSide(1.0f);
  std::weak_ptr<FlankCalculator> watch;
  {
    std::shared_ptr<FlankCalculator> calculator = Search(start, player);
    watch = calculator;
  }
  ASSERT_FALSE(watch.expired()) << "the routines hold the search";
  for (int i = 0; i < 5000 && routes.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
    Frames(1);
  }
  Frames(1);
  EXPECT_EQ(routes.size(), 1u);
  EXPECT_TRUE(watch.expired()) << "freed once its routines ended";
}

// ---- Stopped searches ----------------------------------------------------------------------

TEST_F(FlankSearch, StoppingTheMastersRoutinesEndsTheSearchWithoutARoute) {
  struct Case {
    const char* name;
    int framesBeforeStop;  // -1: stop as soon as the workers have started
  };
  IdealSide(1.0f);
  PoorSide(-1.0f);
  for (const Case& c : {Case{"before the rays", 0}, Case{"while casting", 4}, Case{"while rating", -1}}) {
    SCOPED_TRACE(c.name);
    routes.clear();
    std::shared_ptr<FlankCalculator> calculator = Search(start, player);
    if (c.framesBeforeStop < 0) {
      ASSERT_TRUE(RunUntilRating(*calculator));
      // The workers may finish within the frame they start in, and the search then delivers in
      // that frame; such a round cannot be stopped mid-way (the thread tests count them apart).
      if (!routes.empty()) continue;
    } else {
      Frames(c.framesBeforeStop);
    }
    host->StopAllRoutines();
    Frames(30);
    EXPECT_TRUE(calculator->Working()) << "a stopped search never ends";
    EXPECT_TRUE(routes.empty());
  }
}

TEST_F(FlankSearch, DestroyingTheMasterMidwayDeliversNothing) {
  IdealSide(1.0f);
  std::shared_ptr<FlankCalculator> calculator = Search(start, player);
  Frames(4);
  world.Destroy(enemy);
  Frames(30);
  EXPECT_TRUE(calculator->Working());
  EXPECT_TRUE(routes.empty());
}

TEST_F(FlankSearch, AnEnemyBeingDestroyedStartsNoSearchAndLogsNoError) {
  IdealSide(1.0f);
  world.Destroy(enemy);  // killed in this frame: its object goes at the frame's end
  engine::LogCapture log;
  std::shared_ptr<FlankCalculator> calculator = Search(start, player);
  Frames(30);
  EXPECT_EQ(log.Count("error: "), 0);
  EXPECT_TRUE(routes.empty());
}

}  // namespace
}  // namespace SquadAI::testing
