/*
 * Runs the squad AI's movement states on a spawned enemy, frame by frame, and checks what they ask
 * of the body. A test sets the scene, starts one state with Run, steps frames, then reads the
 * blackboard, the fake locomotion, the manager's state label and the count of advances. Most tests
 * hold perception first, so sight changes only when the test writes it. The enemy really travels,
 * so arrival is measured by distance and bounded by a frame limit.
 */
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/ai/AIStates.h"
#include "tests/game/ai/StateFixture.h"

namespace SquadAI::testing {
namespace {

constexpr int kRoomLayer = 11;

class MovementStateTest : public StateTest {
 protected:
  MovementStateTest() {
    // A fixed seed makes draws from the global generator repeat from one run to the next.
    engine::GlobalRandom().Seed(7);
    engine::SetConsoleLogging(false);
  }
  ~MovementStateTest() override { engine::SetConsoleLogging(true); }
  // Line of sight as the perception would write it, with perception switched off.
  void SetSight(bool sees) {
    // Both values are set here, but a test may also change lineOfSight alone to see which of the
    // two a state follows.
    Board().lineOfSight = sees;
    Board().SetCanSeePlayer(sees);
  }
  engine::Vec3 Destination() { return Components().navigation->destination(); }
};

// ---- CalculatePatrolPath ----

struct PatrolCase {
  int volumes;
  // One volume is written twice, so its list is {0, 1}; with no volumes the list is empty and the
  // whole buffer must stay as it was.
  std::vector<int> rewritten;  // slots holding volume positions afterwards
};

class PatrolPathTest : public MovementStateTest, public ::testing::WithParamInterface<PatrolCase> {};

TEST_P(PatrolPathTest, WritesUpToFourVolumesAndKeepsTheOtherSlots) {
  const PatrolCase& c = GetParam();
  SpawnEnemy({0.0f, 0.0f, -6.0f});
  HoldPerception();
  // Only bit 11 is set, so colliders on other layers cannot be taken for rooms.
  manager->flankMask = engine::LayerMask{1u << kRoomLayer};
  std::set<std::pair<float, float>> rooms;
  for (int i = 0; i < c.volumes; ++i) {
    // Centres run from x = -8 in steps of 4, so five volumes end at x = 8. The enemy stands at x =
    // 0 on the same z, which puts the farthest centre 8 away, inside the radius of 12.
    const engine::Vec3 at(-8.0f + 4.0f * static_cast<float>(i), 1.0f, -6.0f);
    Wall(at, {3.0f, 2.0f, 3.0f}, kRoomLayer);
    // Positions go into a set because the test fixes neither the order of the volumes nor, with
    // five of them, which four are kept.
    rooms.insert({at.x, at.z});
  }
  // Its centre is 17 from the enemy along z, so it must not show up in the buffer even though its
  // layer matches.
  Wall({0.0f, 1.0f, 11.0f}, {2.0f, 2.0f, 2.0f}, kRoomLayer);  // out of reach
  // No volume lies at this position, so a slot that still holds it was not written.
  const engine::Vec3 old(99.0f, 0.0f, 99.0f);
  Board().positionBuffer.fill(old);

  Run(AIStates::CalculatePatrolPath(Board(), Components(), 12.0f));
  EXPECT_EQ(advances, 0) << "the overlap is used a frame later";
  Frame();
  EXPECT_EQ(advances, 1);
  for (std::size_t slot = 0; slot < AIBlackboard::kBufferSize; ++slot) {
    const engine::Vec3 p = Board().positionBuffer[slot];
    const bool rewritten =
        std::find(c.rewritten.begin(), c.rewritten.end(), static_cast<int>(slot)) != c.rewritten.end();
    if (rewritten) EXPECT_TRUE(rooms.count({p.x, p.z})) << "slot " << slot;
    else EXPECT_EQ(p, old) << "slot " << slot;
  }
}

// Five volumes still rewrite only slots 0 to 3, which leaves slot 4 with its old value.
INSTANTIATE_TEST_SUITE_P(Volumes, PatrolPathTest,
                         ::testing::Values(PatrolCase{0, {}}, PatrolCase{1, {0, 1}}, PatrolCase{2, {0, 1}},
                                           PatrolCase{3, {0, 1, 2}}, PatrolCase{4, {0, 1, 2, 3}},
                                           PatrolCase{5, {0, 1, 2, 3}}));

// Checks exact values, where the test above accepts the position of any volume. The stored point
// is the volume's centre, height 1 included, and the copy in slot 1 keeps a stale position from
// staying there.
TEST_F(MovementStateTest, OneVolumeFillsTheFirstTwoSlots) {
  SpawnEnemy({0.0f, 0.0f, -6.0f});
  manager->flankMask = engine::LayerMask{1u << kRoomLayer};
  Wall({3.0f, 1.0f, -6.0f}, {2.0f, 2.0f, 2.0f}, kRoomLayer);
  Run(AIStates::CalculatePatrolPath(Board(), Components(), 10.0f));
  Frame();
  EXPECT_EQ(Board().positionBuffer[0], engine::Vec3(3.0f, 1.0f, -6.0f));
  EXPECT_EQ(Board().positionBuffer[1], engine::Vec3(3.0f, 1.0f, -6.0f));
}

// ---- GotoCover ----

TEST_F(MovementStateTest, GotoCoverWithoutWaitingAdvancesOnTheFrameItComesWithinReach) {
  SpawnEnemy({-6.0f, 0.0f, -10.0f});
  HoldPerception();
  PlacePlayer({0.0f, 0.0f, -3.0f});
  CoverPoint& cover = Cover({6.0f, 0.0f, -5.0f}, false);
  Board().SetBestCover(&cover);
  // The arguments after the components are the speed, whether it may fire on the way, the seconds
  // to wait at the cover, and whether to use the anti-cover point instead.
  Run(AIStates::GotoCover(Board(), Components(), 5.0f, false, 0.0f, false));
  EXPECT_EQ(manager->state, "COVER");
  bool reached = FramesUntil(
      [&] {
        // Evaluated on each stepped frame, so it rejects an advance that comes too early as well
        // as one that comes a frame late.
        const bool within = FlatDistanceTo(cover.transform().position()) <= 3.5f;
        EXPECT_EQ(advances, within ? 1 : 0);
        return within;
      },
      60 * 10);
  ASSERT_TRUE(reached);
  EXPECT_EQ(manager->state, "AT COVER");
  EXPECT_FALSE(locomotion->move);
}

struct StrafeCase {
  float speed;
  bool shootsWithSight;
};

class StrafeCoverTest : public MovementStateTest, public ::testing::WithParamInterface<StrafeCase> {};

TEST_P(StrafeCoverTest, ShootsWhileMovingOnlyBelowRunningSpeedAndOnlyWithSight) {
  const StrafeCase& c = GetParam();
  SpawnEnemy({-6.0f, 0.0f, -10.0f});
  HoldPerception();
  PlacePlayer({0.0f, 0.0f, -3.0f});
  CoverPoint& cover = Cover({8.0f, 0.0f, -5.0f}, false);
  Board().SetBestCover(&cover);
  SetSight(true);
  Run(AIStates::GotoCover(Board(), Components(), c.speed, true, 5.0f, false));
  const int aimsBefore = locomotion->aims;
  // The walk starts about 14.9 from the cover (14 along x, 5 along z), so some 11.4 remain before
  // the 3.5 reach. The assertion inside the loop keeps the checks on the moving phase, since
  // arrival changes the requests.
  for (int i = 0; i < 40; ++i) {
    // Sight is missing on frames 0, 3, 6 and so on, so the trigger has to follow it within the
    // same frame in both directions.
    const bool sight = i % 3 != 0;
    // SetCanSeePlayer stays true from the call above, so this shows that firing on the move
    // depends on lineOfSight.
    Board().lineOfSight = sight;
    Frame();
    ASSERT_GT(glm::distance(EnemyPosition(), cover.transform().position()), 3.5f);
    EXPECT_EQ(locomotion->speed, c.speed);
    EXPECT_EQ(locomotion->shoot, c.shootsWithSight && sight) << "frame " << i;
    // Facing depends on the speed alone: at 4 the body does not turn to its path even on frames
    // without sight.
    EXPECT_EQ(locomotion->lookWhereMoving, !c.shootsWithSight);
  }
  if (c.shootsWithSight) {
    EXPECT_GT(locomotion->aims, aimsBefore);
    const engine::Vec3 toPlayer = player->transform().position() - EnemyPosition();
    // The difference of two unit vectors is close to the angle between them, so 0.05 allows about
    // 3 degrees. The loop ends on i = 39, a frame without sight, and the body must still face the
    // player.
    EXPECT_LT(glm::length(glm::normalize(locomotion->lookDirection) - glm::normalize(toPlayer)), 0.05f);
  } else {
    EXPECT_EQ(locomotion->aims, aimsBefore);
  }
}

// Speed 6 already counts as running, so the limit for firing lies above 4 and no higher than 6.
INSTANTIATE_TEST_SUITE_P(Speeds, StrafeCoverTest,
                         ::testing::Values(StrafeCase{8.0f, false}, StrafeCase{6.0f, false}, StrafeCase{4.0f, true}));

TEST_F(MovementStateTest, GotoCoverAwayFromThePlayerBacksOffAtAWalkFiringBack) {
  SpawnEnemy({0.0f, 0.0f, -4.0f});
  HoldPerception();
  PlacePlayer({0.0f, 0.0f, -1.0f});
  // The player is 3 away toward +z and the cover 7 away toward -z, so the enemy has to retreat
  // from him.
  CoverPoint& cover = Cover({1.0f, 0.0f, -11.0f}, false);
  Board().SetBestCover(&cover);
  SetSight(true);
  Run(AIStates::GotoCover(Board(), Components(), 8.0f, true, 5.0f, false));
  Frames(5);
  // The requested 8 would rule out firing on the move, as the strafe cases show; backing off
  // replaces it with 3, and the enemy may shoot.
  EXPECT_EQ(locomotion->speed, 3.0f);
  EXPECT_TRUE(locomotion->shoot);
}

// The state reads the best cover again while it walks, so a new point redirects it without a
// restart. A null point does not cancel the walk: the last destination stands and arrival is
// judged against it.
TEST_F(MovementStateTest, GotoCoverFollowsAReassignedPointAndKeepsTheLastOneWhenCleared) {
  SpawnEnemy({-6.0f, 0.0f, -10.0f});
  HoldPerception();
  PlacePlayer({0.0f, 0.0f, -3.0f});
  CoverPoint& first = Cover({8.0f, 0.0f, -10.0f}, false);
  CoverPoint& second = Cover({8.0f, 0.0f, -4.0f}, false);
  Board().SetBestCover(&first);
  Run(AIStates::GotoCover(Board(), Components(), 4.0f, false, 0.0f, false));
  Frames(5);
  EXPECT_LT(glm::distance(Destination(), first.transform().position()), 0.3f);
  Board().SetBestCover(&second);
  Frame();
  EXPECT_LT(glm::distance(Destination(), second.transform().position()), 0.3f) << "from the next frame on";
  Board().SetBestCover(nullptr);
  EXPECT_TRUE(FramesUntil([&] { return advances == 1; }, 60 * 10));
  EXPECT_LE(glm::distance(EnemyPosition(), second.transform().position()), 3.5f);
}

TEST_F(MovementStateTest, GotoCoverToTheAttackPositionUsesTheAntiCoverPoint) {
  SpawnEnemy({-6.0f, 0.0f, -10.0f});
  HoldPerception();
  PlacePlayer({0.0f, 0.0f, -3.0f});
  // The ordinary cover lies about 16.5 from the attack position, so ending within 3.5 of the
  // latter shows which point was used.
  Board().SetBestCover(&Cover({-8.0f, 0.0f, -4.0f}, false));
  CoverPoint& attack = Cover({8.0f, 0.0f, -8.0f}, true);
  Board().SetBestAntiCover(&attack);
  Run(AIStates::GotoCover(Board(), Components(), 5.0f, false, 0.0f, true));
  ASSERT_TRUE(FramesUntil([&] { return advances == 1; }, 60 * 10));
  EXPECT_LE(glm::distance(EnemyPosition(), attack.transform().position()), 3.5f);
}

TEST_F(MovementStateTest, GotoCoverWithoutAPointHoldsWhereItStandsThenAdvances) {
  SpawnEnemy({-6.0f, 0.0f, -10.0f});
  HoldPerception();
  // Must exist before Run, because the messages are logged as the state starts.
  engine::LogCapture log;
  const engine::Vec3 start = EnemyPosition();
  Run(AIStates::GotoCover(Board(), Components(), 5.0f, false, 1.0f, false));
  EXPECT_TRUE(log.Contains("Cover"));
  EXPECT_TRUE(log.Contains("NO COVER!!"));
  EXPECT_EQ(manager->state, "AT COVER");
  // The wait is 1 s: nothing may happen by 0.9 s, and the advance must have come by 1.1 s.
  Seconds(0.9);
  EXPECT_EQ(advances, 0);
  Seconds(0.2);
  EXPECT_EQ(advances, 1);
  EXPECT_LT(FlatDistanceTo(start), 0.01f);
}

TEST_F(MovementStateTest, AtCoverItFiresWithSightAndStandsDownWithout) {
  SpawnEnemy({-6.0f, 0.0f, -10.0f});
  HoldPerception();
  PlacePlayer({0.0f, 0.0f, -3.0f});
  // The cover is 1 away, already within the 3.5 reach, so the state starts out at cover. The 10 s
  // wait keeps it there for both frames.
  Board().SetBestCover(&Cover({-6.0f, 0.0f, -9.0f}, true));
  Run(AIStates::GotoCover(Board(), Components(), 5.0f, false, 10.0f, false));
  SetSight(true);
  Frame();
  EXPECT_TRUE(locomotion->shoot);
  EXPECT_TRUE(locomotion->turn);
  EXPECT_EQ(locomotion->speed, 0.0f);
  SetSight(false);
  Frame();
  EXPECT_FALSE(locomotion->shoot);
  EXPECT_FALSE(locomotion->turn);
  EXPECT_EQ(advances, 0);
}

// ---- GotoPosition ----

struct PositionCase {
  engine::Vec3 slot;
  float waitTime;
  // False when the slot holds the zero vector, which the state treats as no position: it stays put
  // but still waits and advances.
  bool walks;
};

class GotoPositionTest : public MovementStateTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(GotoPositionTest, WalksWithinTheRadiusWaitsThenAdvances) {
  const PositionCase& c = GetParam();
  SpawnEnemy({-6.0f, 0.0f, -6.0f});
  HoldPerception();
  Board().positionBuffer[2] = c.slot;
  Run(AIStates::GotoPosition(Board(), 2, 5.0f, Components(), 1.0f, c.waitTime, true));
  EXPECT_EQ(manager->state, "Going to a place");
  EXPECT_TRUE(Board().waiting);
  const engine::Vec3 start = EnemyPosition();
  double stoppedAt = -1.0;
  ASSERT_TRUE(FramesUntil(
      [&] {
        // Keeps the first moment without a move request, so the wait is timed from the stop and
        // not from the start of the walk.
        if (stoppedAt < 0.0 && !locomotion->move) stoppedAt = Now();
        return advances == 1;
      },
      60 * 20));
  // The slack is one frame of travel at speed 5, as the enemy may cross the radius partway through
  // a frame. Height is ignored, so the slot at 2.5 counts as reached from the floor.
  if (c.walks) EXPECT_LE(FlatDistanceTo(c.slot), 1.0f + 5.0f * kFrame);
  else EXPECT_LT(FlatDistanceTo(start), 0.1f);
  EXPECT_NEAR(Now() - stoppedAt, c.waitTime, 2.0 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Slots, GotoPositionTest,
                         ::testing::Values(PositionCase{{6.0f, 0.0f, -6.0f}, 0.0f, true},
                                           PositionCase{{6.0f, 2.5f, -6.0f}, 0.0f, true},  // a room's centre
                                           PositionCase{{6.0f, 0.0f, -6.0f}, 1.5f, true},
                                           PositionCase{{-4.0f, 0.0f, 6.0f}, 0.5f, true},
                                           PositionCase{{0.0f, 0.0f, 0.0f}, 1.0f, false}));

// The agent can never stand at this destination, so the state must also finish when the path runs
// out, or the enemy would be stuck in it.
TEST_F(MovementStateTest, GotoPositionToAPlaceOutOfReachEndsWhereItsPathEnds) {
  SpawnEnemy({-2.0f, 0.0f, -4.0f});
  HoldPerception();
  Board().positionBuffer[0] = engine::testing::kPlatformCentre;  // on a raised island
  Run(AIStates::GotoPosition(Board(), 0, 5.0f, Components(), 1.0f, 0.0f, false));
  ASSERT_TRUE(FramesUntil([&] { return advances == 1; }, 60 * 10));
  EXPECT_LT(FlatDistanceTo(engine::testing::kPlatformCentre), 3.0f) << "it walked up to the platform";
}

// ---- GotoPlayer ----

TEST_F(MovementStateTest, GotoPlayerWalksAtHimAndFiresSlowerWhileHeSeesHim) {
  SpawnEnemy({-6.0f, 0.0f, -8.0f});
  HoldPerception();
  PlacePlayer({6.0f, 0.0f, -8.0f});
  Run(AIStates::GotoPlayer(Board(), 7.0f, Components(), false));
  EXPECT_EQ(manager->state, "GOTO");
  EXPECT_FALSE(Board().waiting);
  Seconds(0.5);
  EXPECT_EQ(locomotion->speed, 7.0f);
  EXPECT_FALSE(locomotion->shoot);
  EXPECT_TRUE(locomotion->move);
  SetSight(true);
  // Taken after sight is gained, so the later comparison counts only aims made while he is
  // visible.
  const int aims = locomotion->aims;
  Seconds(0.2);
  EXPECT_EQ(locomotion->speed, 4.0f);
  EXPECT_TRUE(locomotion->shoot);
  EXPECT_GT(locomotion->aims, aims);
  PlacePlayer({6.0f, 0.0f, 8.0f});  // through the gap
  EXPECT_TRUE(FramesUntil([&] { return FlatDistanceTo(player->transform().position()) < 1.0f; }, 60 * 15));
  // Reaching the player does not end this state; something else has to move the machine on.
  EXPECT_EQ(advances, 0);
}

// ---- LookAround ----

TEST_F(MovementStateTest, LookAroundStandsAndLooksOnlyTowardNonPositiveDirectionsEveryTwoOrThreeSeconds) {
  SpawnEnemy({-6.0f, 0.0f, -8.0f});
  HoldPerception();
  // Set beforehand so that the check below proves the state itself stops the body.
  locomotion->move = true;
  Run(AIStates::LookAround(Board(), Components()));
  EXPECT_TRUE(Board().waiting);
  EXPECT_FALSE(locomotion->move);
  std::set<std::pair<float, float>> seen;
  std::set<int> holds;
  // Counts assignments instead of comparing directions, because the same direction may be drawn
  // twice in a row.
  int sets = locomotion->lookDirectionSets;
  double since = Now();
  for (int i = 0; i < 60 * 60; ++i) {
    Frame();
    EXPECT_TRUE(locomotion->turn);
    if (locomotion->lookDirectionSets == sets) continue;
    sets = locomotion->lookDirectionSets;
    // Rounding to whole seconds absorbs the frame or so by which a hold can overrun.
    holds.insert(static_cast<int>(std::lround(Now() - since)));
    since = Now();
    seen.insert({locomotion->lookDirection.x, locomotion->lookDirection.z});
    EXPECT_EQ(locomotion->lookDirection.y, 0.0f);
  }
  EXPECT_EQ(holds, (std::set<int>{2, 3}));
  // Each axis is either -1 or 0, which gives four pairs, the zero direction among them. Comparing
  // whole sets requires all four to turn up and nothing else.
  EXPECT_EQ(seen, (std::set<std::pair<float, float>>{{-1.0f, -1.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}, {0.0f, 0.0f}}));
  EXPECT_EQ(advances, 0);
}

}  // namespace
}  // namespace SquadAI::testing
