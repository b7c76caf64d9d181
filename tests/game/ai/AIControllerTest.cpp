// Perception of AIController: the ten-frame schedule, the grace period, the field of view, sight
// rays with cover in between, losing the player, cover upkeep, redundancy and the shared spotted
// stamp.
#include <functional>
#include <string>
#include <vector>

#include "game/ai/AIBlackboard.h"
#include "tests/game/ai/PerceptionFixture.h"

namespace SquadAI::testing {
namespace {

using engine::Vec3;

// Grace over, facing the player, who is in plain view 8 ahead.
class SeeingTest : public PerceptionTest {
 protected:
  // Waits out the grace and then stops on a frame whose sight check has just run. A caller's next
  // UntilPhase(kSightPhase) therefore moves on to the following check, which sees whatever the
  // caller changed in between.
  AIController& SeeingEnemy() {
    PlacePlayer(Vec3(0.0f, 0.0f, 8.0f));
    AIController& enemy = Enemy(Vec3(0.0f));
    Seconds(1.6);
    UntilPhase(AIController::kSightPhase);
    EXPECT_TRUE(enemy.Blackboard()->CanSeePlayer());
    return enemy;
  }
};

// Shows which phase a task runs on by making a change just after that phase and counting the
// frames until it is noticed. Starting at phase p + 1, nine frames lead round the ten-frame cycle
// back to p, hence kPerceptionCycle - 1.
TEST_F(PerceptionTest, EachPerceptionTaskRunsOnItsOwnPhaseOfTheTenFrameCycle) {
  struct Case {
    std::string task;
    int phase;
    // Prepares a change the task will notice; returns whether it has noticed it yet.
    std::function<std::function<bool()>(AIController&)> arrange;
  };
  const std::vector<Case> cases = {
      {"sight", AIController::kSightPhase,
       [this](AIController& enemy) {
         // Halfway between the enemy at 0 and the player at 8, and wide enough to stop both sight
         // rays.
         Wall(Vec3(0.0f, 1.0f, 4.0f), Vec3(4.0f, 4.0f, 0.2f));
         return [&enemy] { return !enemy.Blackboard()->lineOfSight; };
       }},
      {"cover upkeep", AIController::kCoverPhase,
       [this](AIController& enemy) {
         // At 25 the point is too far away to be kept as cover, so the next upkeep drops it.
         CoverPoint& far = Cover(Vec3(25.0f, 0.0f, 0.0f), false);
         far.occupier = &enemy;
         enemy.Blackboard()->SetBestCover(&far);
         return [&enemy] { return enemy.Blackboard()->BestCover() == nullptr; };
       }},
      {"distance", AIController::kDistancePhase,
       [this](AIController& enemy) {
         // Moves him from 8 to 12; the threshold of 11 tells the new distance from the stale one.
         PlacePlayer(Vec3(0.0f, 0.0f, 12.0f));
         return [&enemy] { return enemy.Blackboard()->distanceToPlayer > 11.0f; };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    PlacePlayer(Vec3(0.0f, 0.0f, 8.0f));
    AIController& enemy = Enemy(Vec3(0.0f));
    // More than a full cycle, so the tasks have run once and hold settled values before the
    // change.
    Frames(12);
    UntilPhase((c.phase + 1) % AIController::kPerceptionCycle);  // just past the task's phase
    std::function<bool()> noticed = c.arrange(enemy);
    int framesTaken = 0;
    // The cap of 20 frames, two cycles, turns a change that is never noticed into a failure
    // instead of an endless loop.
    do {
      Frame();
      ++framesTaken;
    } while (!noticed() && framesTaken < 20);
    EXPECT_EQ(Cycle(), c.phase);
    EXPECT_EQ(framesTaken, AIController::kPerceptionCycle - 1);
    world.Destroy(&enemy.gameObject());
    ClearWalls();
    Frame();
  }
}

// Separates the two facts: lineOfSight reports the rays from the first check on, while
// CanSeePlayer stays false until the grace has ended.
TEST_F(PerceptionTest, AnEnemyInPlainViewHasLineOfSightAtOnceButSeesThePlayerOnlyAfterTheGrace) {
  PlacePlayer(Vec3(0.0f, 0.0f, 8.0f));
  const double created = Now();
  AIController& enemy = Enemy(Vec3(0.0f));
  UntilPhase(AIController::kSightPhase);
  EXPECT_TRUE(enemy.Blackboard()->lineOfSight);
  EXPECT_TRUE(enemy.HasLineOfSight());
  EXPECT_FALSE(enemy.Blackboard()->CanSeePlayer());
  bool sawEarly = false;
  // Looks after every frame and remembers a hit, so even a sighting that lasted a single frame
  // would be caught.
  while (Now() - created < 1.3) {
    Frame();
    sawEarly = sawEarly || enemy.Blackboard()->CanSeePlayer();
  }
  EXPECT_FALSE(sawEarly);
  // Together the waits reach at least 1.5 s, which places the end of the grace between 1.3 and 1.5
  // s.
  Seconds(0.2);
  EXPECT_TRUE(enemy.Blackboard()->CanSeePlayer());
}

TEST_F(PerceptionTest, BlindChecksDuringTheGracePushItsEndBeyondTheCheck) {
  Wall(Vec3(0.0f, 1.0f, 4.0f), Vec3(4.0f, 4.0f, 0.2f));
  PlacePlayer(Vec3(0.0f, 0.0f, 8.0f));
  Frames(5);  // so that a sight check falls within 0.1 s before the stamp
  AIController& enemy = Enemy(Vec3(0.0f));
  // Copied, because the blind check below moves the enemy's own stamp.
  const double stamp = enemy.graceStamp;
  // Stops at the first sight check less than 0.1 s before the stamp. With a stamp of 1.50, a check
  // at 1.45 qualifies and pushes the end to 1.55.
  do Frame();
  while (!(Cycle() == AIController::kSightPhase && Now() + 0.1 > stamp));
  const double check = Now();
  ASSERT_LT(check, stamp);
  EXPECT_DOUBLE_EQ(enemy.graceStamp, check + 0.1);
  EXPECT_FALSE(enemy.HasLineOfSight());
  const double pushed = enemy.graceStamp;
  // Ends one frame short of the pushed stamp, so the assertion does not run on the frame where the
  // grace may rightly end.
  while (Now() + kFrame < pushed) {
    Frame();
    ASSERT_FALSE(enemy.graceEnded) << "at " << Now() << ", pushed stamp " << pushed;
  }
  Frames(2);
  EXPECT_TRUE(enemy.graceEnded);
}

// A new sighting works at 120 degrees and fails at 140, so the limit lies between the two; an
// enemy already tracking sees him even at 180, straight behind.
TEST_F(SeeingTest, TheFieldOfViewLimitsNewSightingsButNotAPlayerAlreadyTracked) {
  struct Case {
    float angle;    // degrees between the enemy's forward and the player
    bool tracking;  // the enemy saw the player before he moved there
    bool expectSeen;
  };
  const std::vector<Case> cases = {
      {0.0f, false, true},    {120.0f, false, true}, {140.0f, false, false},
      {180.0f, false, false}, {140.0f, true, true},  {180.0f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "angle " << c.angle << (c.tracking ? " tracking" : " new"));
    const float rad = glm::radians(c.angle);
    // Forward is +z, so the sine gives x and the cosine z: 120 degrees puts the player at about
    // (6.9, 0, -4), 8 away like the other angles.
    const Vec3 at(8.0f * std::sin(rad), 0.0f, 8.0f * std::cos(rad));
    AIController& enemy = c.tracking ? SeeingEnemy() : Enemy(Vec3(0.0f));
    if (!c.tracking) {
      // Over the grace without a sighting: the player stands hidden behind a wall.
      engine::GameObject& wall = Wall(Vec3(0.0f, 1.0f, 4.0f), Vec3(4.0f, 4.0f, 0.2f));
      PlacePlayer(Vec3(0.0f, 0.0f, 8.0f));
      // The wait is longer than the usual grace because blind checks push its end back. Without
      // the wall the enemy would already be tracking him, and the row would not test a new
      // sighting.
      Seconds(2.0);
      world.Destroy(&wall);
      Frame();
    }
    PlacePlayer(at);
    UntilPhase(AIController::kSightPhase);
    // True at all the angles: the field of view limits CanSeePlayer, not the rays.
    EXPECT_TRUE(enemy.Blackboard()->lineOfSight);
    EXPECT_EQ(enemy.Blackboard()->CanSeePlayer(), c.expectSeen);
    world.Destroy(&enemy.gameObject());
    Frame();
  }
}

// One blind check clears CanSeePlayer but not the tracking. While LostPlayer is still false the
// field of view is not applied, so he is seen again at 180 degrees, where a new sighting would
// fail.
TEST_F(SeeingTest, APlayerWhoReappearsBehindWithinTheLoseWindowIsStillTracked) {
  AIController& enemy = SeeingEnemy();
  engine::GameObject& wall = Wall(Vec3(0.0f, 1.0f, 4.0f), Vec3(4.0f, 4.0f, 0.2f));
  UntilPhase(AIController::kSightPhase);
  ASSERT_FALSE(enemy.Blackboard()->CanSeePlayer());
  ASSERT_FALSE(enemy.Blackboard()->LostPlayer());
  world.Destroy(&wall);
  PlacePlayer(Vec3(0.0f, 0.0f, -8.0f));  // straight behind
  UntilPhase(AIController::kSightPhase);
  EXPECT_TRUE(enemy.Blackboard()->CanSeePlayer());
}

// The window starts at the blind check, not when the wall goes up, and later blind checks do not
// restart it; otherwise the player behind the wall would never count as lost.
TEST_F(SeeingTest, ThePlayerCountsAsLostTimeBeforeLostAfterTheFirstBlindCheck) {
  AIController& enemy = SeeingEnemy();
  EXPECT_FLOAT_EQ(enemy.timeBeforeLost, 2.5f);
  Wall(Vec3(0.0f, 1.0f, 4.0f), Vec3(4.0f, 4.0f, 0.2f));
  UntilPhase(AIController::kSightPhase);
  const double blind = Now();
  AIBlackboard& board = *enemy.Blackboard();
  EXPECT_FALSE(board.LostPlayer());
  while (Now() < blind + 2.45) {
    Frame();
    ASSERT_FALSE(board.LostPlayer()) << "at " << Now() - blind;
  }
  // The loop ends at 2.45 s or just after, and this carries the clock past 2.5.
  Seconds(0.1);
  EXPECT_TRUE(board.LostPlayer());
}

TEST_F(PerceptionTest, AFreshEnemyCountsAsHavingLostThePlayer) {
  // Moves the clock past 0 before the enemy is made, so the test does not rest on the very first
  // instant.
  Frame();
  AIController& enemy = Enemy(Vec3(0.0f));
  EXPECT_TRUE(enemy.Blackboard()->LostPlayer());
}

TEST_F(PerceptionTest, SightNeedsBothRaysToReachThePlayerUnobstructed) {
  struct Case {
    std::string what;
    std::function<void()> build;
    bool expectSight;
  };
  // The posts beside the middle are 0.2 wide and centred 0.3 out, covering x from 0.2 to 0.4, so
  // each stops one ray at 0.25. The middle post covers -0.05 to 0.05 and stops neither.
  const std::vector<Case> cases = {
      {"open ground", [] {}, true},
      {"wall between", [this] { Wall(Vec3(0.0f, 1.0f, 4.0f), Vec3(4.0f, 4.0f, 0.2f)); }, false},
      {"post covering the right ray only", [this] { Wall(Vec3(0.3f, 1.5f, 0.5f), Vec3(0.2f, 1.0f, 0.2f)); }, false},
      {"post covering the left ray only", [this] { Wall(Vec3(-0.3f, 1.5f, 0.5f), Vec3(0.2f, 1.0f, 0.2f)); }, false},
      {"post between the rays", [this] { Wall(Vec3(0.0f, 1.5f, 0.5f), Vec3(0.1f, 1.0f, 0.1f)); }, true},
      {"low wall under the rays", [this] { Wall(Vec3(0.0f, 0.2f, 4.0f), Vec3(4.0f, 0.4f, 0.2f)); }, true},
      {"glass outside the vision mask", [this] { Wall(Vec3(0.0f, 1.0f, 4.0f), Vec3(4.0f, 4.0f, 0.2f), kGlassLayer); },
       true},
      {"another enemy in the way", [this] { Wall(Vec3(0.0f, 1.0f, 4.0f), Vec3(1.5f, 3.0f, 1.0f), kEnemyLayer); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlacePlayer(Vec3(0.0f, 0.0f, 8.0f));
    AIController& enemy = Enemy(Vec3(0.0f));
    c.build();
    // Asks for the rays directly instead of waiting for the sight phase, so neither the grace nor
    // the schedule affects the answer.
    EXPECT_EQ(enemy.LineOfSight(0.25f, 0.0f, 2), c.expectSight);
    world.Destroy(&enemy.gameObject());
    ClearWalls();
    Frame();
  }
}

// Cover and attack positions have opposite needs: cover must be hidden from the player, an attack
// position must see him. The rows also bracket the reach, between 15 and 25 for cover and between
// 70 and 90 for an attack position.
TEST_F(PerceptionTest, CoverUpkeepDropsPointsThatNoLongerFit) {
  struct Case {
    std::string what;
    bool attackPosition;  // antiCover instead of cover
    float distance;
    bool seesPlayer;
    bool expectKept;
  };
  const std::vector<Case> cases = {
      {"cover near and hidden", false, 15.0f, false, true},
      {"cover too far", false, 25.0f, false, false},
      {"cover that sees the player", false, 10.0f, true, false},
      {"attack position far but seeing", true, 70.0f, true, true},
      {"attack position too far", true, 90.0f, true, false},
      {"attack position that cannot see", true, 10.0f, false, false},
  };
  PlacePlayer(Vec3(0.0f, 0.0f, 8.0f));
  AIController& enemy = Enemy(Vec3(0.0f));
  Frames(3);
  AIBlackboard& board = *enemy.Blackboard();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CoverPoint& point = Cover(Vec3(c.distance, 0.0f, 0.0f), c.seesPlayer);
    // Written by hand so that Occupied() can show whether upkeep released the point as well as
    // taking it off the board.
    point.occupier = &enemy;
    if (c.attackPosition) board.SetBestAntiCover(&point);
    else board.SetBestCover(&point);
    UntilPhase(AIController::kCoverPhase);
    CoverPoint* held = c.attackPosition ? board.BestAntiCover() : board.BestCover();
    EXPECT_EQ(held != nullptr, c.expectKept);
    EXPECT_EQ(point.Occupied(), c.expectKept);
    // Lets go of a kept point before the next row; for one already dropped this changes nothing.
    if (c.attackPosition) board.SetBestAntiCover(nullptr);
    else board.SetBestCover(nullptr);
    EXPECT_FALSE(point.Occupied());
  }
}

// With the player at z = 20, the enemy at 4 is 16 away and the one at 0 is 20 away. Four apart
// makes the nearer one redundant, five does not.
TEST_F(PerceptionTest, OfTwoEnemiesCloseTogetherTheOneNearerThePlayerTurnsRedundant) {
  struct Case {
    float apart;
    bool expectNearerRedundant;
  };
  for (const Case& c : std::vector<Case>{{4.0f, true}, {5.0f, false}}) {
    SCOPED_TRACE(::testing::Message() << c.apart << " apart");
    PlacePlayer(Vec3(0.0f, 0.0f, 20.0f));
    AIController& nearer = Enemy(Vec3(0.0f, 0.0f, c.apart));
    AIController& farther = Enemy(Vec3(0.0f));
    // Being close together does not count at once: the flag is still off after 4 s and must be on
    // by 5.5 s.
    Seconds(4.0);
    EXPECT_FALSE(nearer.Blackboard()->redundant) << "inside the grace margin";
    Seconds(1.5);
    EXPECT_EQ(nearer.Blackboard()->redundant, c.expectNearerRedundant);
    EXPECT_FALSE(farther.Blackboard()->redundant);
    world.Destroy(&nearer.gameObject());
    world.Destroy(&farther.gameObject());
    Frames(3);
    // Emptied by hand so that the next pair starts without entries of the destroyed enemies.
    squad->AISquad.clear();
  }
}

TEST_F(SeeingTest, PlayerSpottedLastsFifteenSecondsAfterTheLastSighting) {
  AIController& enemy = SeeingEnemy();
  // SeeingEnemy returns on a sight frame, so this is the time of the last successful check. The
  // blind check that follows must leave the stamp at this time plus 15.
  const double lastSeen = Now();
  Wall(Vec3(0.0f, 1.0f, 4.0f), Vec3(4.0f, 4.0f, 0.2f));
  UntilPhase(AIController::kSightPhase);
  ASSERT_FALSE(enemy.Blackboard()->CanSeePlayer());
  EXPECT_DOUBLE_EQ(AIBlackboard::playerSpotTime, lastSeen + 15.0);
  while (Now() < lastSeen + 14.95) {
    Frame();
    ASSERT_TRUE(AIBlackboard::PlayerSpotted());
  }
  Seconds(0.1);
  EXPECT_FALSE(AIBlackboard::PlayerSpotted());
}

TEST_F(PerceptionTest, StandingInACriticalSpotSpoilsTheShotUntilAFifthOfASecondAfterLeaving) {
  PlacePlayer(Vec3(0.0f, 0.0f, 8.0f));
  AIController& enemy = Enemy(Vec3(0.0f), engine::kForward, true);
  AIBlackboard& board = *enemy.Blackboard();
  Seconds(1.6);
  UntilPhase(AIController::kDistancePhase);
  ASSERT_TRUE(board.GoodToShoot());

  // Surrounds the enemy at the origin, reaching 1.5 to each side. The glass layer is outside the
  // vision mask, so the box spoils the shot without hiding the player.
  engine::GameObject& spot = Wall(Vec3(0.0f, 1.0f, 0.0f), Vec3(3.0f, 2.0f, 3.0f), kGlassLayer);
  spot.SetTag("CriticalSpot");
  auto* zone = spot.GetComponent<engine::BoxCollider>();
  zone->isTrigger = true;
  // The flag changed after the wall was built, so the collider is refreshed to take it over.
  zone->Refresh();
  Frames(3);
  EXPECT_TRUE(board.InCriticalSpot());
  EXPECT_FALSE(board.GoodToShoot());

  // Well outside the box, yet about 9.4 from the player and so still in range: the critical spot
  // alone decides whether the shot is good.
  enemy.transform().SetPosition(Vec3(5.0f, 0.0f, 0.0f));
  const double left = Now();
  while (board.InCriticalSpot() && Now() < left + 1.0) Frame();
  // The bounds allow for whole frames and the perception schedule around the 0.2 s the spot
  // lingers.
  EXPECT_GT(Now() - left, 0.15);
  EXPECT_LT(Now() - left, 0.25);
  EXPECT_TRUE(board.GoodToShoot());
}

TEST_F(PerceptionTest, EnemiesWithoutAPlayerOrFallenOutOfTheLevelDestroyThemselves) {
  struct Case {
    std::string what;
    float playerHeight;
    bool expectAlive;
  };
  const std::vector<Case> cases = {
      {"99 below", -99.0f, true}, {"101 below", -101.0f, false}, {"101 above", 101.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlacePlayer(Vec3(0.0f, 0.0f, 8.0f));
    AIController& enemy = Enemy(Vec3(0.0f));
    // The reference turns empty when the enemy is destroyed, so the test can ask without touching
    // a dead object.
    engine::Ref<AIController> alive(&enemy);
    Frame();
    // The gap is vertical and counts both ways: 99 is tolerated, 101 above or below is not.
    PlacePlayer(Vec3(0.0f, c.playerHeight, 8.0f));
    Frames(2);
    EXPECT_EQ(static_cast<bool>(alive), c.expectAlive);
    if (alive) world.Destroy(&enemy.gameObject());
    Frame();
  }
  // Without a player, a newly made enemy is gone within a single frame.
  world.Destroy(player);
  Frame();
  AIController& orphan = Enemy(Vec3(0.0f));
  engine::Ref<AIController> alive(&orphan);
  Frame();
  EXPECT_FALSE(alive);
}

TEST(AIControllerDefaults, MatchTheBehaviourSettings) {
  // Built outside any world, so these are the plain member defaults before a fixture or content
  // sets them.
  AIController controller;
  EXPECT_FLOAT_EQ(controller.intendedRange, 20.0f);
  EXPECT_FLOAT_EQ(controller.timeBeforeLost, 2.5f);
  EXPECT_EQ(controller.missedLines, 6);
  EXPECT_FALSE(controller.HasLineOfSight());
}

}  // namespace
}  // namespace SquadAI::testing
