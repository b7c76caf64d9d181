/*
 * Checks the two followers that keep a waypoint near a leader, first alone and then under the AI
 * states that walk an enemy to that waypoint. The waypoint tests spawn a follower for a posed
 * leader, call PositionWaypoint by hand and compare the result with a point worked out from his
 * pose. The state tests create the enemy first, then the leader, since the state reaches him
 * through a slot of the enemy's blackboard. They then run a state and read its effect from the
 * locomotion requests, the enemy's position and the followers found in the world by object name.
 */
#include <cctype>
#include <string>

#include "game/ai/AIStates.h"
#include "game/ai/SidekickFollower.h"
#include "game/ai/TrailingFollower.h"
#include "tests/game/ai/StateFixture.h"

namespace SquadAI::testing {
namespace {

class FollowerTest : public StateTest {
 protected:
  // A leader standing at `position` facing `forward`, in targetBuffer slot 1 when an enemy exists.
  engine::Transform& Leader(const engine::Vec3& position, const engine::Vec3& forward) {
    engine::GameObject& lead = world.CreateObject("leader");
    lead.transform().SetPositionAndRotation(position, engine::LookRotation(forward));
    leader = &lead;
    // Slot 1 is the index the state tests pass as the last argument of FollowLeader and
    // TrailLeader. It is filled only if the enemy already exists, so SpawnEnemy has to come before
    // this call.
    if (controller) Board().targetBuffer[1] = &lead.transform();
    return lead.transform();
  }
  // Walks the leader along +x at `speed` for `seconds`, calling `each` after every frame.
  template <typename Each>
  void WalkLeader(engine::Transform& lead, float speed, double seconds, Each each) {
    // The frame count is cut down to a whole number: 6.0 seconds give 360 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      // The leader moves before the frame runs, so the states see his new place in that same frame
      // and `each` compares both at the same moment.
      lead.Translate(engine::Vec3(speed * static_cast<float>(kFrame), 0.0f, 0.0f), engine::Space::World);
      Frame();
      each();
    }
  }
  engine::LayerMask Solid() const { return engine::LayerMask{1u << kDefaultLayer}; }
  int Count(const char* name) {
    int n = 0;
    // Only root objects of the active scene are counted, and one already marked for destruction no
    // longer counts, even if it has not been removed yet.
    for (const auto& root : world.activeScene()->roots())
      if (root->name() == name && !root->destroyPending()) ++n;
    return n;
  }
  // Null until Leader is called. The tests destroy the leader through it to see how followers and
  // states behave without him.
  engine::GameObject* leader = nullptr;
};

// ---- Sidekick waypoint ----

struct SideCase {
  const char* name;
  float rightWall;  // distance of a wall on the leader's right from the base spot; 0: none
  float leftWall;   // the same on his left
  float backWall;   // distance of a wall behind the spot 1.5 behind him; 0: none
  float side;       // expected offset of the waypoint along his right from the base
  float back;       // expected distance of the base behind the leader
};

class SidekickWaypointTest : public FollowerTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SidekickWaypointTest, TakesTheSideWithRoom) {
  const SideCase& c = GetParam();
  // The leader faces +x in the open part of the arena; his right is -z.
  engine::Transform& lead = Leader({-2.0f, 0.0f, -6.0f}, engine::kRight);
  const engine::Vec3 forward = lead.forward();
  const engine::Vec3 right = lead.right();
  // With the leader at (-2, 0, -6) facing +x this is (-3.5, 0, -6). The wall distances of the case
  // are measured from here, even where the expected base differs.
  const engine::Vec3 base = lead.position() - forward * 1.5f;
  constexpr float kHalf = 0.1f;  // wall half thickness
  // Moving the centre out by the half thickness puts the near face at the exact distance: 3.0
  // gives a centre at z -9.1 and a face at z -9.0. Raising it by 1 stands the 2 high box on the
  // floor. The sizes run along the world axes, so they fit only a leader who faces along x.
  if (c.rightWall > 0.0f) Wall(base + right * (c.rightWall + kHalf) + engine::Vec3(0, 1, 0), {8.0f, 2.0f, 2 * kHalf});
  if (c.leftWall > 0.0f) Wall(base - right * (c.leftWall + kHalf) + engine::Vec3(0, 1, 0), {8.0f, 2.0f, 2 * kHalf});
  if (c.backWall > 0.0f) Wall(base - forward * (c.backWall + kHalf) + engine::Vec3(0, 1, 0), {2 * kHalf, 2.0f, 3.0f});
  Frame();
  SidekickFollower& follower = SidekickFollower::SpawnSidekick(world, &lead, Solid());
  Frame();
  follower.PositionWaypoint();
  const engine::Vec3 expected = lead.position() - forward * c.back + right * c.side;
  EXPECT_LT(glm::distance(follower.Waypoint()->position(), expected), 0.01f)
      << c.name << ": at " << follower.Waypoint()->position().x << ", " << follower.Waypoint()->position().z;
  // No frame runs between the call and this check, so the time stamped by PositionWaypoint must
  // equal the current time.
  EXPECT_NEAR(follower.lastUsed, Now(), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Walls, SidekickWaypointTest,
                         ::testing::Values(SideCase{"open", 0.0f, 0.0f, 0.0f, 2.0f, 1.5f},
                                           SideCase{"right blocked", 3.0f, 0.0f, 0.0f, -2.0f, 1.5f},
                                           SideCase{"right wall beyond reach", 4.5f, 3.0f, 0.0f, 2.0f, 1.5f},
                                           SideCase{"both blocked, left farther", 2.5f, 3.5f, 0.0f, -1.5f, 1.5f},
                                           SideCase{"both blocked, right farther", 3.8f, 2.5f, 0.0f, 1.8f, 1.5f},
                                           SideCase{"wall behind", 0.0f, 0.0f, 1.0f, 2.0f, 2.0f}),
                         [](const auto& param) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "both blocked, left farther" becomes
                           // "both_blocked__left_farther". Case names must still differ after this
                           // replacement.
                           std::string name = param.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(FollowerTest, AWaypointWithoutALeaderStaysWhereItIs) {
  engine::Transform& lead = Leader({-2.0f, 0.0f, -6.0f}, engine::kForward);
  SidekickFollower& side = SidekickFollower::SpawnSidekick(world, &lead, Solid());
  TrailingFollower& trail = TrailingFollower::SpawnTrailer(world, &lead);
  Frame();
  side.PositionWaypoint();
  trail.PositionWaypoint();
  const engine::Vec3 sidePoint = side.Waypoint()->position();
  const engine::Vec3 trailPoint = trail.Waypoint()->position();
  // Both points were read while the leader lived. The frame after this call lets the destruction
  // take effect, so the next two PositionWaypoint calls run without him and must not move
  // anything.
  world.Destroy(leader);
  Frame();
  side.PositionWaypoint();
  trail.PositionWaypoint();
  EXPECT_EQ(side.Waypoint()->position(), sidePoint);
  EXPECT_EQ(trail.Waypoint()->position(), trailPoint);
}

// ---- Trailing waypoint ----

TEST_F(FollowerTest, TheTrailingWaypointSmoothsTowardAPointOneBehindTheLeader) {
  engine::Transform& lead = Leader({-2.0f, 0.0f, -6.0f}, engine::kForward);
  TrailingFollower& trail = TrailingFollower::SpawnTrailer(world, &lead);
  // No frame has run yet, so spawning alone has to put the target, the intermediate point and the
  // waypoint at z -6 - 1 = -7. Otherwise the waypoint would first have to glide in from elsewhere.
  EXPECT_EQ(trail.positions[0], engine::Vec3(-2.0f, 0.0f, -7.0f));
  EXPECT_EQ(trail.positions[1], engine::Vec3(-2.0f, 0.0f, -7.0f));
  EXPECT_EQ(trail.Waypoint()->position(), engine::Vec3(-2.0f, 0.0f, -7.0f));
  lead.SetPosition({-2.0f, 0.0f, -5.0f});
  Frame();
  trail.PositionWaypoint();
  const float step = static_cast<float>(kFrame) * 40.0f;  // 2/3 of the way per call at 60 frames a second
  // The smoothing has two stages. The target jumps straight to z -6, the intermediate point covers
  // 2/3 of that gap of 1 and reaches -6.333, and the waypoint covers 2/3 of the way to the
  // intermediate point and reaches -6.556.
  EXPECT_EQ(trail.positions[0], engine::Vec3(-2.0f, 0.0f, -6.0f));
  EXPECT_NEAR(trail.positions[1].z, -7.0f + step, 1e-4f);
  EXPECT_NEAR(trail.Waypoint()->position().z, -7.0f + step * step, 1e-4f);
  for (int i = 0; i < 30; ++i) {
    Frame();
    trail.PositionWaypoint();
  }
  EXPECT_LT(glm::distance(trail.Waypoint()->position(), engine::Vec3(-2.0f, 0.0f, -6.0f)), 1e-3f);
  // A long frame moves it at most all the way.
  lead.SetPosition({-2.0f, 0.0f, -3.0f});
  // 0.1 s times 40 is a factor of 4. Reaching z -3 - 1 = -4 in a single call is possible only if
  // both stages stop at their goals instead of overshooting.
  world.Tick(0.1);
  trail.PositionWaypoint();
  EXPECT_LT(glm::distance(trail.Waypoint()->position(), engine::Vec3(-2.0f, 0.0f, -4.0f)), 1e-3f);
}

// ---- Relevance ----

TEST_F(FollowerTest, AnUnusedFollowerRemovesItselfAtItsNextCheckAndAUsedOneStays) {
  engine::Transform& lead = Leader({-2.0f, 0.0f, -6.0f}, engine::kForward);
  SidekickFollower::SpawnSidekick(world, &lead, Solid());
  TrailingFollower::SpawnTrailer(world, &lead);
  TrailingFollower& used = TrailingFollower::SpawnTrailer(world, &lead);
  Frame();
  // 540 frames are 9 s, which ends before the first check, so all three followers must still exist
  // after the loop. Only `used` is kept in use.
  for (int i = 0; i < 60 * 9; ++i) {
    used.PositionWaypoint();
    Frame();
  }
  EXPECT_EQ(Count("sidekickFollower"), 1);
  EXPECT_EQ(Count("trailingFollower"), 2);
  Seconds(1.2);  // past the first check at 10 s
  EXPECT_EQ(Count("sidekickFollower"), 0);
  EXPECT_EQ(Count("trailingFollower"), 1) << "the one used 1 s ago stays";
  Seconds(10.0);
  EXPECT_EQ(Count("trailingFollower"), 0);
}

// ---- Follow states ----

using FollowStateTest = FollowerTest;

TEST_F(FollowStateTest, FollowLeaderRunsToHimThenWalksAtHisSide) {
  SpawnEnemy({-10.0f, 0.0f, -10.0f});
  HoldPerception();
  engine::Transform& lead = Leader({-2.0f, 0.0f, -5.0f}, engine::kRight);
  // Both flags are set to the opposite of what the state should leave, so the checks after Run
  // prove that the state itself clears them.
  Board().waiting = true;
  locomotion->shoot = true;
  Run(AIStates::FollowLeader(Board(), Components(), 2.0f, 1));
  EXPECT_FALSE(Board().waiting);
  EXPECT_FALSE(locomotion->shoot);
  EXPECT_EQ(locomotion->speed, 8.0f) << "catching up";
  EXPECT_EQ(Count("sidekickFollower"), 1);
  SidekickFollower* follower = world.FindByName("sidekickFollower")->GetComponent<SidekickFollower>();
  ASSERT_TRUE(FramesUntil([&] { return locomotion->speed == 2.0f; }, 60 * 5));
  // The run should turn into a walk 5 units from the waypoint. The extra 0.8 is the distance
  // covered in 0.1 s at speed 8.
  EXPECT_LE(glm::distance(follower->Waypoint()->position(), EnemyPosition()), 5.0f + 8.0f * 0.1f);
  ASSERT_TRUE(FramesUntil([&] { return !locomotion->move; }, 60 * 10));
  const engine::Vec3 side = lead.position() - lead.forward() * 1.5f + lead.right() * 2.0f;
  EXPECT_LE(glm::distance(EnemyPosition(), side), 1.0f + 0.05f);
  EXPECT_FALSE(locomotion->turn);

  // He walks off; the waypoint keeps up with him and so does the enemy.
  WalkLeader(lead, 1.5f, 6.0, [] {});
  // Worked out again because the leader has moved 1.5 * 6 = 9 units to x 7, which puts this point
  // at (5.5, 0, -7). The enemy's walking speed of 2 is enough to keep up with his 1.5.
  const engine::Vec3 beside = lead.position() - lead.forward() * 1.5f + lead.right() * 2.0f;
  EXPECT_LT(glm::distance(follower->Waypoint()->position(), beside), 0.01f);
  EXPECT_LE(glm::distance(EnemyPosition(), beside), 1.5f);
  EXPECT_EQ(advances, 0);
}

TEST_F(FollowStateTest, TrailLeaderStaysNearASmoothedPointBehindHimLookingBack) {
  SpawnEnemy({-10.0f, 0.0f, -9.0f});
  HoldPerception();
  engine::Transform& lead = Leader({-6.0f, 0.0f, -6.0f}, engine::kRight);
  Run(AIStates::TrailLeader(Board(), Components(), 1));
  ASSERT_TRUE(FramesUntil([&] { return !locomotion->move; }, 60 * 10));
  EXPECT_EQ(locomotion->speed, 3.0f);
  EXPECT_LE(glm::distance(EnemyPosition(), lead.position() - lead.forward()), 1.05f);
  float farthest = 0.0f;
  bool lookedBack = false;
  WalkLeader(lead, 2.5f, 4.0, [&] {
    // Keeps the worst distance over the whole walk, so a short lag in the middle is caught as well
    // as one at the end.
    farthest = std::max(farthest, glm::distance(EnemyPosition(), lead.position() - lead.forward()));
    if (locomotion->move) {
      EXPECT_FALSE(locomotion->lookWhereMoving);
      EXPECT_TRUE(locomotion->turn);
      // A dot product below -0.9 means looking within about 26 degrees of straight back against
      // the leader's direction. One such frame is enough, which leaves the enemy time to turn.
      lookedBack |= glm::dot(locomotion->lookDirection, engine::kRight) < -0.9f;
    }
  });
  EXPECT_TRUE(lookedBack) << "it walks looking back along its path";
  EXPECT_LT(farthest, 1.6f);
  Seconds(2.0);
  EXPECT_LE(glm::distance(EnemyPosition(), lead.position() - lead.forward()), 1.05f);
  EXPECT_EQ(advances, 0);
}

TEST_F(FollowStateTest, AFollowStateWhoseLeaderIsGoneWalksToTheLastWaypointAndStops) {
  SpawnEnemy({-10.0f, 0.0f, -9.0f});
  HoldPerception();
  engine::Transform& lead = Leader({-6.0f, 0.0f, -6.0f}, engine::kRight);
  Run(AIStates::TrailLeader(Board(), Components(), 1));
  Seconds(0.5);
  TrailingFollower* follower = world.FindByName("trailingFollower")->GetComponent<TrailingFollower>();
  const engine::Vec3 last = follower->Waypoint()->position();
  (void)lead;
  world.Destroy(leader);
  ASSERT_TRUE(FramesUntil([&] { return !locomotion->move; }, 60 * 10));
  EXPECT_EQ(follower->Waypoint()->position(), last);
  EXPECT_LE(glm::distance(EnemyPosition(), last), 1.05f);
  // Long enough for the follower's own check to come up, so it survives only because the running
  // state keeps using it.
  Seconds(20.0);
  EXPECT_EQ(Count("trailingFollower"), 1) << "in use while the state runs";
  StopStates();
  // A check soon after the stop may still find the last use recent and keep the follower, so the
  // wait is longer than 10 s.
  Seconds(16.0);
  EXPECT_EQ(Count("trailingFollower"), 0) << "removed once the state has left it";
}

TEST_F(FollowStateTest, AFollowerDestroyedUnderARunningStateIsReplacedWhereItWas) {
  SpawnEnemy({-10.0f, 0.0f, -9.0f});
  HoldPerception();
  Leader({-6.0f, 0.0f, -6.0f}, engine::kRight);
  Run(AIStates::FollowLeader(Board(), Components(), 2.0f, 1));
  Seconds(0.5);
  engine::GameObject* first = world.FindByName("sidekickFollower");
  const engine::Vec3 last = first->GetComponent<SidekickFollower>()->Waypoint()->position();
  // The leader goes first, with a frame in between, so the replacement cannot work out its place
  // from him. It has to appear at the waypoint the old follower had.
  world.Destroy(leader);
  Frame();
  world.Destroy(first);
  Frames(2);
  ASSERT_EQ(Count("sidekickFollower"), 1);
  SidekickFollower* second = world.FindByName("sidekickFollower")->GetComponent<SidekickFollower>();
  EXPECT_FALSE(second->leader);
  EXPECT_LT(glm::distance(second->Waypoint()->position(), last), 0.01f);
  EXPECT_TRUE(FramesUntil([&] { return !locomotion->move; }, 60 * 10));
}

TEST_F(FollowStateTest, AFollowStateWithAnEmptySlotStandsWhereItIs) {
  SpawnEnemy({-10.0f, 0.0f, -9.0f});
  HoldPerception();
  const engine::Vec3 start = EnemyPosition();
  // Leader is not called here and would fill only slot 1, so slot 3 offers nobody to follow.
  // Walking at speed 2 for the second that follows would cover 2 units, ten times the drift
  // allowed below.
  Run(AIStates::FollowLeader(Board(), Components(), 2.0f, 3));
  Seconds(1.0);
  EXPECT_FALSE(locomotion->move);
  EXPECT_LT(FlatDistanceTo(start), 0.2f);
}

}  // namespace
}  // namespace SquadAI::testing
