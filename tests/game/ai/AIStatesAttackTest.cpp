// The fighting states on one enemy in the state arena: what each asks of the locomotion, where
// it walks, how long it holds, and how the flank search fills the waypoint buffer.
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "game/ai/AIStates.h"
#include "tests/game/ai/StateFixture.h"

namespace SquadAI::testing {
namespace {

using engine::Vec3;

// Marker() puts its colliders on this layer and SpawnFlanker() builds the enemy's flank mask from
// it; the two must agree or the search finds no marker.
constexpr int kFlankLayer = 14;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A seed whose first draw from `Range(min, maxExclusive)` is `value`.
std::uint64_t SeedDrawing(int min, int maxExclusive, int value) {
  for (std::uint64_t seed = 1; seed < 10000; ++seed) {
    // A separate generator leaves the game's own source untouched during the search. The result
    // carries over because the global source is then given the same seed.
    engine::Random probe(seed);
    if (probe.Range(min, maxExclusive) == value) return seed;
  }
  // ADD_FAILURE marks the test as failed but does not leave it, so a seed still has to be
  // returned.
  ADD_FAILURE() << "no seed draws " << value;
  return 1;
}

// The tests write what the enemy knows to its blackboard and then run one state. The order
// matters: spawn the enemy, set its sight, seed the hold, then Run(), because the state's first
// draw comes at its start and any draw in between would use up the seeded value.
class AttackStates : public StateTest {
 protected:
  // Seeds the game's random source so the state's first draw (made when it starts) is
  // `holdDraw` of 1 .. 7.
  void SeedHold(int holdDraw) { engine::GlobalRandom().Seed(SeedDrawing(1, 8, holdDraw)); }
  // Seeds it so the next point draw (0 .. 9) is `pointDraw`.
  void SeedPoint(int pointDraw) { engine::GlobalRandom().Seed(SeedDrawing(0, 10, pointDraw)); }
  // Perception off, the player seen (or not) with the given blackboard distance.
  void Sees(bool seen, float blackboardDistance = 20.0f) {
    // Perception has to stop first, or its next update could overwrite the values set below. The
    // distance is independent of the real one: an enemy standing 3 from the player may have 6.5 on
    // its blackboard.
    HoldPerception();
    Board().SetCanSeePlayer(seen);
    Board().lineOfSight = seen;
    Board().distanceToPlayer = blackboardDistance;
  }
  // The console switch is not part of the fixture and outlasts it, so the destructor has to turn
  // it on again for the tests that follow.
  AttackStates() { engine::SetConsoleLogging(false); }
  ~AttackStates() override { engine::SetConsoleLogging(true); }
  Vec3 PlayerPosition() const { return player->transform().position(); }
  engine::Vec3 Destination() { return Components().navigation->destination(); }
  void DestroyAll(const char* tag) {
    std::vector<engine::GameObject*> objects;
    world.FindAllWithTag(tag, objects);
    for (engine::GameObject* object : objects) world.DestroyNow(*object);
  }
};

// ---- StandAndShootPlayer -----------------------------------------------------------------

TEST_F(AttackStates, StandAndShootFiresOnlyInLineOfSightAndNeverWalks) {
  struct Case {
    const char* name;
    Vec3 enemyAt;  // the player stands at (0, 0, 8); the wall along z = 0 hides him from z < 0
    bool inSight;
  };
  for (const Case& c :
       {Case{"in the open", {0.0f, 0.0f, 3.0f}, true}, Case{"behind the wall", {-6.0f, 0.0f, -4.0f}, false}}) {
    SCOPED_TRACE(c.name);
    SpawnEnemy(c.enemyAt);
    // Set to the opposite of what the state should leave behind, so the checks prove that it
    // clears them; behind the wall turn and shoot must both end up false.
    locomotion->move = true;
    locomotion->speed = 5.0f;
    locomotion->turn = true;
    locomotion->shoot = true;
    Run(AIStates::StandAndShootPlayer(Board(), Components()));
    EXPECT_EQ(manager->state, "STAND AND SHOOT");
    EXPECT_TRUE(Board().waiting);
    EXPECT_EQ(locomotion->walkAngleResets, 1);
    EXPECT_FALSE(locomotion->move);
    EXPECT_EQ(locomotion->speed, 0.0f);
    // Sees() is not called in this test, so lineOfSight comes from real checks against the wall
    // and not from a value the test wrote.
    Frames(40);  // four sight checks
    EXPECT_EQ(Board().lineOfSight, c.inSight);
    EXPECT_FALSE(locomotion->move) << "it never walks";
    ExpectNear(EnemyPosition(), c.enemyAt, 1e-4f, "it stays where it stood");
    EXPECT_EQ(locomotion->shoot, c.inSight);
    EXPECT_EQ(locomotion->turn, c.inSight);
    EXPECT_EQ(locomotion->aims > 0, c.inSight);
    if (c.inSight) {
      ExpectNear(locomotion->direction, Vec3(0.0f), 1e-6f, "no walking direction");
      ExpectNear(glm::normalize(locomotion->lookDirection), glm::normalize(PlayerPosition() - c.enemyAt), 1e-4f,
                 "facing the player");
    }
    world.DestroyNow(*enemy);
  }
}

// ---- StandardAttack ----------------------------------------------------------------------

TEST_F(AttackStates, StandardAttackHoldsTwoToSevenSecondsByTheDraw) {
  struct Case {
    int draw;
    double seconds;
  };
  // The hold is the draw in seconds with a floor of 2: draws 1 and 2 both give 2 seconds, 4 gives
  // 4 and 7 gives 7.
  for (const Case& c : {Case{1, 2.0}, Case{2, 2.0}, Case{4, 4.0}, Case{7, 7.0}}) {
    SCOPED_TRACE(c.draw);
    SpawnEnemy({-6.0f, 0.0f, 4.0f});
    Sees(false);
    SeedHold(c.draw);
    // Taken before Run() because the hold begins in there. The 2.5 frames allowed on top below
    // cover the fact that its end is noticed only once per frame.
    const double start = Now();
    Run(AIStates::StandardAttack(Board(), Components()));
    EXPECT_TRUE(Board().waiting);
    EXPECT_EQ(locomotion->speed, 3.0f);
    // Without a cover point or an attack position the hold ends in a chase, which looks where
    // it walks.
    ASSERT_TRUE(FramesUntil([&] { return locomotion->lookWhereMoving; }, 60 * 9));
    const double held = Now() - start;
    EXPECT_GE(held, c.seconds);
    EXPECT_LE(held, c.seconds + 2.5 * kFrame);
    EXPECT_TRUE(locomotion->move);
    world.DestroyNow(*enemy);
  }
}

TEST_F(AttackStates, StandardAttackBacksOffFiringFromAPlayerWithinSix) {
  struct Case {
    const char* name;
    float blackboardDistance;
    bool backsOff;
  };
  // The limit of 6 is inclusive and is read from the blackboard: the real distance is 3 in all
  // three cases, yet with 6.5 written there the enemy stands.
  for (const Case& c :
       {Case{"player at 4", 4.0f, true}, Case{"player at 6", 6.0f, true}, Case{"player at 6.5", 6.5f, false}}) {
    SCOPED_TRACE(c.name);
    const Vec3 start{0.0f, 0.0f, 5.0f};  // the player stands 3 north, at (0, 0, 8)
    SpawnEnemy(start);
    Sees(true, c.blackboardDistance);
    // A hold of 7 seconds outlasts the one second watched, so neither a chase nor a walk to a
    // point can explain the movement.
    SeedHold(7);
    Run(AIStates::StandardAttack(Board(), Components()));
    Seconds(1.0);
    EXPECT_TRUE(locomotion->shoot);
    EXPECT_TRUE(locomotion->turn);
    EXPECT_GT(locomotion->aims, 0);
    ExpectNear(glm::normalize(locomotion->lookDirection), glm::normalize(PlayerPosition() - EnemyPosition()), 1e-3f,
               "facing the player");
    EXPECT_EQ(locomotion->move, c.backsOff);
    if (c.backsOff) {
      EXPECT_FALSE(locomotion->lookWhereMoving) << "it walks backwards while facing him";
      EXPECT_GT(glm::distance(EnemyPosition(), PlayerPosition()), 3.0f + 1.5f) << "it moved away from the player";
      EXPECT_LT(EnemyPosition().z, start.z);
    } else {
      ExpectNear(EnemyPosition(), start, 1e-4f, "it stands");
    }
    world.DestroyNow(*enemy);
  }
}

TEST_F(AttackStates, StandardAttackMovesToTheDrawnPointAndHoldsThere) {
  const Vec3 attackAt{6.0f, 0.0f, 4.0f};
  const Vec3 coverAt{-8.0f, 0.0f, 10.0f};
  struct Case {
    const char* name;
    int pointDraw;              // above 3: the attack position, else the cover point
    bool withCover;             // a cover point is assigned (the attack position always is)
    bool reassign;              // the squad tactics hand out other points while it walks
    std::optional<Vec3> goal;   // where it walks; none: it chases the player
    bool destroyPoint = false;  // the attack position is destroyed while it walks there
  };
  // Draw 0 belongs to the cover point, and without one the state chases the player; it does not
  // fall back on the attack position, though one is assigned.
  const Case cases[] = {
      {"draw 4 takes the attack position", 4, true, false, attackAt},
      {"draw 9 takes the attack position", 9, false, false, attackAt},
      {"draw 3 takes the cover point", 3, true, false, coverAt},
      {"reassigned points do not change the goal", 4, true, true, attackAt},
      {"draw 0 without a cover point chases", 0, false, false, std::nullopt},
      {"a destroyed point ends the move", 5, true, false, attackAt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpawnEnemy({-4.0f, 0.0f, 4.0f});
    Sees(false);
    CoverPoint& attack = Cover(attackAt, true);
    CoverPoint* cover = c.withCover ? &Cover(coverAt, false) : nullptr;
    Board().SetBestAntiCover(&attack);
    Board().SetBestCover(cover);
    SeedHold(2);
    Run(AIStates::StandardAttack(Board(), Components()));
    // Seeded after Run() because the hold's draw has been taken by then; done earlier, it would
    // replace the seed that makes the hold 2 seconds long.
    SeedPoint(c.pointDraw);  // the next draw is the point's, when the hold ends
    // Stops two frames short of the end of the 2 second hold; the four frames run next then cross
    // it.
    Seconds(2.0 - 2 * kFrame);
    EXPECT_FALSE(locomotion->move) << "still holding";
    Frames(4);
    EXPECT_TRUE(locomotion->move) << "the move has begun";
    if (c.reassign) {
      // Both points are swapped, so a state that read the blackboard again on its way would head
      // somewhere else.
      Board().SetBestAntiCover(&Cover({-10.0f, 0.0f, 2.0f}, true));
      Board().SetBestCover(&Cover({10.0f, 0.0f, 10.0f}, false));
    }
    if (c.destroyPoint) {
      world.DestroyNow(attack.gameObject());
      Frame();
      EXPECT_FALSE(locomotion->move) << "a point gone on the way ends the move";
    } else if (c.goal) {
      EXPECT_TRUE(locomotion->turn);
      EXPECT_FALSE(locomotion->lookWhereMoving);
      ExpectNear(Destination(), *c.goal, 0.3f, "the destination is the drawn point");
      ASSERT_TRUE(FramesUntil([&] { return !locomotion->move; }, 60 * 8)) << "it arrives and holds again";
      // The move ends about 2 away from the point and not on it; the 0.1 is slack.
      EXPECT_LE(glm::distance(EnemyPosition(), *c.goal), 2.0f + 0.1f);
      const Vec3 heldAt = EnemyPosition();
      Seconds(1.0);
      ExpectNear(EnemyPosition(), heldAt, 1e-4f, "it holds at the point");
    } else {
      EXPECT_TRUE(locomotion->lookWhereMoving);
      EXPECT_FALSE(locomotion->turn);
      ExpectNear(Destination(), PlayerPosition(), 0.3f, "it walks at the player");
    }
    world.DestroyNow(*enemy);
    // The points are objects of the world and would stay for the next case. The enemy goes first,
    // so no state is left running on destroyed points.
    DestroyAll("Cover");
  }
}

TEST_F(AttackStates, StandardAttackWithoutPointsChasesUntilThePlayerIsInSightAndRange) {
  struct Case {
    const char* name;
    bool seen;
  };
  for (const Case& c : {Case{"seen", true}, Case{"unseen", false}}) {
    SCOPED_TRACE(c.name);
    SpawnEnemy({-6.0f, 0.0f, 2.0f});  // 8.5 from the player
    Sees(c.seen);
    // Sees() leaves a distance of 20 on the blackboard, so a hold that begins near 5 must rest on
    // a distance measured during the chase.
    Board().closeAttackRange = 5.0f;
    SeedHold(2);
    Run(AIStates::StandardAttack(Board(), Components()));
    Seconds(2.0 + 2 * kFrame);
    ASSERT_TRUE(locomotion->move) << "the chase has begun";
    EXPECT_EQ(locomotion->shoot, c.seen) << "it fires on the run only at a player it sees";
    if (c.seen) {
      ASSERT_TRUE(FramesUntil([&] { return !locomotion->move; }, 60 * 5)) << "it holds once in range";
      const float distance = glm::distance(EnemyPosition(), PlayerPosition());
      EXPECT_LE(distance, 5.0f);
      // The lower bound shows that it stops as soon as the range is reached: it may come less than
      // 0.2 closer than 5.
      EXPECT_GT(distance, 4.8f);
      EXPECT_TRUE(locomotion->shoot);
    } else {
      Seconds(5.0);
      EXPECT_TRUE(locomotion->move) << "it never holds without seeing him";
      EXPECT_LT(FlatDistanceTo(PlayerPosition()), 1.5f) << "it walked up to him";
      EXPECT_FALSE(locomotion->shoot);
    }
    world.DestroyNow(*enemy);
  }
}

// ---- ApproachAttack ----------------------------------------------------------------------

TEST_F(AttackStates, ApproachAttackWalksAtThePlayerFiringWhileSeen) {
  engine::LogCapture log;
  SpawnEnemy({-8.0f, 0.0f, 8.0f}, engine::kRight);  // 8 from the player
  Sees(true);
  Board().closeAttackRange = 4.0f;
  Run(AIStates::ApproachAttack(Board(), Components(), 2.5f));
  EXPECT_TRUE(log.Contains("Attack"));
  EXPECT_TRUE(Board().waiting);
  EXPECT_EQ(locomotion->speed, 2.5f);
  Seconds(0.5);
  EXPECT_TRUE(locomotion->move);
  EXPECT_TRUE(locomotion->shoot);
  EXPECT_TRUE(locomotion->turn);
  EXPECT_FALSE(locomotion->lookWhereMoving);
  // At speed 2.5 half a second covers about 1.25, which brings the distance from 8 to about 6.75,
  // under the 7 asked for.
  EXPECT_LT(glm::distance(EnemyPosition(), PlayerPosition()), 8.0f - 1.0f);

  Board().SetCanSeePlayer(false);
  Frame();
  EXPECT_FALSE(locomotion->shoot);
  EXPECT_FALSE(locomotion->turn);
  EXPECT_TRUE(locomotion->lookWhereMoving) << "unseen, it looks where it walks";

  Board().SetCanSeePlayer(true);
  ASSERT_TRUE(FramesUntil([&] { return glm::distance(EnemyPosition(), PlayerPosition()) <= 4.0f; }, 60 * 4));
  // Holding: the path is no longer followed, so a player who steps aside within the leave
  // distance is not walked at.
  Frame();
  PlacePlayer({-2.0f, 0.0f, 10.0f});
  Frames(3);
  // The enemy stands near x = -4, so the player at (-2, 0, 10) is about 2.8 away and still in
  // range. The destination stays near his old place at (0, 0, 8), which is also about 2.8 from
  // him.
  EXPECT_GT(glm::distance(Destination(), PlayerPosition()), 1.0f);
  EXPECT_TRUE(locomotion->shoot);
  EXPECT_TRUE(locomotion->move) << "the hold leaves move set";
}

// The hold never navigates: only walking the path raises the agent's avoidance priority from
// its default, so the priority tells the approach from the hold wherever the player stands.
TEST_F(AttackStates, ApproachAttackWithRangeTwentyHoldsFromTwentyUntilTwentySeven) {
  struct Case {
    float distance;
    bool approaches;
  };
  // Starting and ending the hold use different limits: it begins at 20 and ends at 27, with 27
  // itself already ending it. The gap keeps a player who moves around the 20 mark from switching
  // the enemy back and forth.
  for (const Case& c : {Case{26.9f, false}, Case{27.0f, true}, Case{31.0f, true}}) {
    SCOPED_TRACE(c.distance);
    const Vec3 enemyAt{-11.0f, 0.0f, 6.0f};
    PlacePlayer(enemyAt + Vec3(20.0f, 0.0f, 0.0f));  // at the range: the hold begins at once
    SpawnEnemy(enemyAt, engine::kRight);
    Sees(true);
    Board().closeAttackRange = 20.0f;
    Run(AIStates::ApproachAttack(Board(), Components(), 3.0f));
    Frames(5);
    ExpectNear(EnemyPosition(), enemyAt, 1e-4f, "holding from the start");
    EXPECT_NE(Components().navigation->avoidancePriority, ComponentBlackboard::kWalkingPriority);
    PlacePlayer(enemyAt + Vec3(c.distance, 0.0f, 0.0f));
    Frames(2);
    EXPECT_EQ(Components().navigation->avoidancePriority == ComponentBlackboard::kWalkingPriority, c.approaches);
    EXPECT_TRUE(locomotion->shoot);
    world.DestroyNow(*enemy);
  }
}

TEST_F(AttackStates, ApproachAttackResumesAfterTwoAndAHalfSecondsOutOfSight) {
  struct Case {
    const char* name;
    double unseenSeconds;  // then seen again
    bool approaches;
  };
  for (const Case& c : {Case{"2.3 s unseen", 2.3, false}, Case{"2.6 s unseen", 2.6, true}}) {
    SCOPED_TRACE(c.name);
    const Vec3 enemyAt{-8.0f, 0.0f, 6.0f};
    PlacePlayer({-3.0f, 0.0f, 6.0f});
    SpawnEnemy(enemyAt, engine::kRight);
    Sees(true);
    Board().closeAttackRange = 5.0f;
    Run(AIStates::ApproachAttack(Board(), Components(), 3.0f));
    Frames(5);
    Board().SetCanSeePlayer(false);
    Frame();
    EXPECT_FALSE(locomotion->turn);
    EXPECT_FALSE(locomotion->lookWhereMoving) << "still holding";
    Seconds(c.unseenSeconds);
    EXPECT_EQ(locomotion->lookWhereMoving, c.approaches) << "an unseen approach looks where it walks";
    Board().SetCanSeePlayer(true);
    Frames(3);
    if (!c.approaches) {
      // A new loss of sight starts a new break time.
      Board().SetCanSeePlayer(false);
      // Added to the first 2.3 seconds this makes 4.6 unseen, well over the break time, so the
      // hold lasts only if the three frames in sight set the count back.
      Seconds(2.3);
      EXPECT_FALSE(locomotion->lookWhereMoving) << "the break time started again";
    }
    world.DestroyNow(*enemy);
  }
}

// ---- CalculateFlank ----------------------------------------------------------------------

// The enemy stands 30 south of the player, so the search's side rays run along x (see the
// flank calculator's tests): markers give side B (toward -x) the ideal first leg of 50.
class FlankState : public AttackStates {
 protected:
  // One over the square root of 2, so the direction in AwayFromEnemy() has length 1 and its
  // distance argument is the true distance.
  static constexpr float kDiagonal = 0.70710678f;
  const Vec3 enemyAt{0.0f, 0.0f, -10.0f};
  const Vec3 playerAt{0.0f, 0.0f, 20.0f};

  void Marker(const Vec3& position) {
    engine::GameObject& object = world.CreateObject("marker");
    object.SetLayer(kFlankLayer);
    object.transform().SetPosition(position);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = Vec3(1.0f, 2.0f, 1.0f);
    box.isTrigger = true;
    box.Refresh();
  }
  // The player lies toward +z, so the -z part leads away from him, and the sign picks the side, -1
  // being side B. For -1 and 50 the point is about (-35.4, 0, -45.4).
  Vec3 AwayFromEnemy(float sign, float distance) const {
    return enemyAt + Vec3(sign * kDiagonal, 0.0f, -kDiagonal) * distance;
  }
  // Two candidates lie on each ray, and the route should take the farther of each pair: 50 from
  // the enemy, then 40 from the player.
  void SideBMarkers() {
    Marker(AwayFromEnemy(-1.0f, 20.0f));
    Marker(AwayFromEnemy(-1.0f, 50.0f));
    Marker(playerAt + Vec3(-20.0f, 0.0f, 0.0f));
    Marker(playerAt + Vec3(-40.0f, 0.0f, 0.0f));
  }
  void SpawnFlanker() {
    PlacePlayer(playerAt);
    SpawnEnemy(enemyAt);
    HoldPerception();
    manager->flankMask = engine::LayerMask{1u << kFlankLayer};
  }
  // One frame, first giving the rating workers the processor for a moment.
  void FrameGivingWay() {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    Frame();
  }
};

TEST_F(FlankState, TheSearchStartsAfterAFrameAndItsEndAndTheRouteIsWrittenBeforeTheAdvance) {
  SideBMarkers();
  SpawnFlanker();
  // Neither zero, the empty mark, nor a point of the route, so slot 0 tells three stages apart:
  // untouched, emptied and written.
  const Vec3 mark{7.0f, 7.0f, 7.0f};
  Board().positionBuffer[0] = mark;
  Board().positionBuffer[1] = mark;
  Board().waiting = true;
  locomotion->move = true;
  engine::LogCapture log;
  Run(AIStates::CalculateFlank(Board(), Components()));
  EXPECT_TRUE(log.Contains("CalculatingFlank"));
  EXPECT_EQ(manager->state, "Calculating Flank");
  EXPECT_FALSE(Board().waiting);
  EXPECT_FALSE(locomotion->move);
  ExpectNear(Board().positionBuffer[0], mark, 0.0f, "nothing before the first frame");
  // Read slot 0 late in the next frame, after its routine pass and before its end.
  std::optional<Vec3> lateInFrame;
  // The hook captures locals by reference, so it has to be removed before they go out of scope.
  // Slot 0 still holds the mark at render time and zero after the frame, which places the start of
  // the search between the two.
  const engine::PhaseHookId hook =
      world.AddPhaseHook(engine::FramePhase::Render, [&] { lateInFrame = Board().positionBuffer[0]; });
  Frame();
  world.RemovePhaseHook(hook);
  ASSERT_TRUE(lateInFrame.has_value());
  ExpectNear(*lateInFrame, mark, 0.0f, "the search waits for the end of the first frame");
  ExpectNear(Board().positionBuffer[0], Vec3(0.0f), 0.0f, "slot 0 emptied when the search starts");
  EXPECT_FALSE(Board().flankRoute) << "no route before the search delivers one";
  EXPECT_EQ(advances, 0);

  int frames = 0;
  // 5000 frames, each with a sleep of at least 200 microseconds, give the rating a second or more
  // of real time before the test gives up.
  while (advances == 0 && frames < 5000) {
    FrameGivingWay();
    ++frames;
    // The checks below run only in the frame that brought the advance, so the route has to be
    // complete by the end of that frame.
    if (advances == 0) continue;
    ExpectNear(Board().positionBuffer[0], AwayFromEnemy(-1.0f, 50.0f), 0.01f, "first waypoint, written first");
    ExpectNear(Board().positionBuffer[1], playerAt + Vec3(-40.0f, 0.0f, 0.0f), 0.01f, "second waypoint");
    ASSERT_TRUE(Board().flankRoute) << "the delivered route is kept for the debug view";
    ExpectNear((*Board().flankRoute)[0], Board().positionBuffer[0], 0.0f, "kept route, first waypoint");
    ExpectNear((*Board().flankRoute)[1], Board().positionBuffer[1], 0.0f, "kept route, second waypoint");
  }
  EXPECT_GE(frames, 9) << "the ray casting spans frames";
  EXPECT_EQ(advances, 1);
  Frames(10);
  EXPECT_EQ(advances, 1) << "it advances once";
}

// Slot 0 starts at 7 to show that the zero is written and not left over. The state advances
// without a route as well, so what runs next has to read a zero there as no route.
TEST_F(FlankState, WithoutMarkersSlotZeroStaysEmptyAndTheStateAdvances) {
  SpawnFlanker();
  Board().positionBuffer[0] = Vec3(7.0f);
  Run(AIStates::CalculateFlank(Board(), Components()));
  for (int i = 0; i < 5000 && advances == 0; ++i) FrameGivingWay();
  EXPECT_EQ(advances, 1);
  ExpectNear(Board().positionBuffer[0], Vec3(0.0f), 0.0f, "the empty-slot mark");
}

// Slot 0 is emptied in the first frame, before the earliest leave after 3 frames, so a zero at the
// end means that no route came in.
TEST_F(FlankState, LeavingTheStateMidSearchStopsItWithoutAWrite) {
  struct Case {
    const char* name;
    int framesBeforeLeaving;
    bool destroyEnemy;  // else only the routines stop, as a transition does
  };
  for (const Case& c : {Case{"during the ray casting", 3, false}, Case{"as the rating starts", 9, false},
                        Case{"enemy destroyed", 9, true}}) {
    SCOPED_TRACE(c.name);
    SideBMarkers();
    SpawnFlanker();
    Run(AIStates::CalculateFlank(Board(), Components()));
    Frames(c.framesBeforeLeaving);
    AIBlackboard* board = &Board();
    if (c.destroyEnemy) {
      world.Destroy(enemy);
    } else {
      StopStates();
    }
    // These frames give a rating still at work on another thread time to finish, so a late result
    // would show as a write or an advance.
    for (int i = 0; i < 60; ++i) FrameGivingWay();
    EXPECT_EQ(advances, 0);
    if (!c.destroyEnemy) {
      ExpectNear(board->positionBuffer[0], Vec3(0.0f), 0.0f, "no route written after leaving");
      world.DestroyNow(*enemy);
    }
    // A failed EXPECT does not end the test, so an advance counted in this case would otherwise
    // show up in the next one too.
    advances = 0;
    while (engine::GameObject* marker = world.FindByName("marker")) world.DestroyNow(*marker);
  }
}

}  // namespace
}  // namespace SquadAI::testing
