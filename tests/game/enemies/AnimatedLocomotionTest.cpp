// AnimatedLocomotion: requests into animation parameters, turns, aim and trigger; root motion
// through the character controller.
#include <cmath>

#include "engine/core/Log.h"
#include "game/common/GameMath.h"
#include "game/enemies/EnemyUpdateOrder.h"
#include "tests/game/enemies/LocomotionFixture.h"

namespace enemies_testing {
namespace {

using engine::Vec3;

float Heading(const engine::Transform& t) { return gamemath::SignedAngleAboutUp(engine::kForward, t.forward()); }

Vec3 Direction(float degreesRight) { return engine::AngleAxis(degreesRight, engine::kUp) * engine::kForward; }

TEST_F(LocomotionTest, AWalkRequestWalksTheBodyByRootMotionAndAZeroDirectionStopsIt) {
  struct Case {
    const char* what;
    Vec3 direction;
    float speed;
    bool override;
    float expectedSpeed;  // "Speed" after 2 s
    bool moves;
  };
  for (const Case& c : {Case{"forward", Direction(0.0f), 3.0f, false, 3.0f, true},
                        Case{"strafe right", Direction(90.0f), 3.0f, false, 3.0f, true},
                        Case{"zero direction", Vec3(0.0f), 3.0f, false, 0.0f, false},
                        Case{"zero direction, walked by a zone", Vec3(0.0f), 3.0f, true, 3.0f, true}}) {
    SCOPED_TRACE(c.what);
    AnimatedLocomotion& l = Enemy(Vec3(0.0f));
    if (c.override) {  // a keep-clear zone's walk: forward at 3
      l.moveOverride = true;
      l.Move(engine::Vec4(engine::kForward, 3.0f));
    }
    l.move = true;
    l.moveDirection = c.direction;
    l.speed = c.speed;
    const Vec3 start = l.transform().position();
    Seconds(2.0);
    EXPECT_NEAR(Param(l, "Speed"), c.expectedSpeed, 0.01f);
    const Vec3 moved = l.transform().position() - start;
    if (c.moves) {
      EXPECT_GT(glm::length(moved), 3.0f);
      if (!c.override) {
        EXPECT_GT(glm::dot(glm::normalize(moved), c.direction), 0.95f) << "walks where asked";
      }
    } else {
      EXPECT_LT(glm::length(moved), 0.05f);
    }
    EXPECT_NEAR(l.transform().position().y, 0.0f, 0.05f) << "kept on the floor";
    EXPECT_NEAR(Heading(l.transform()), 0.0f, 0.5f) << "strafing does not turn";
    world.DestroyNow(l.gameObject());
  }
}

// A body sidestepped backwards (a strafe angle of 180, as local avoidance leaves it for an enemy
// spawned facing away) and then asked through the requests to face its walking direction walks
// forward, where it faces and is sent, not backwards.
TEST_F(LocomotionTest, FacingTheWalkingDirectionThroughTheRequestsDropsAStrafeAngleLeftBehind) {
  AnimatedLocomotion& l = Enemy(Vec3(0.0f));
  l.move = true;
  l.moveDirection = Direction(180.0f);  // straight back: "WalkAngle" 180
  l.speed = 3.0f;
  Seconds(0.5);
  ASSERT_NEAR(std::abs(Param(l, "WalkAngle")), 180.0f, 0.5f);
  SquadAI::LocomotionRequests& requests = l;
  l.moveDirection = Direction(0.0f);  // ahead, where it faces
  requests.SetLookWhereMoving(true);
  EXPECT_FLOAT_EQ(Param(l, "WalkAngle"), 0.0f);
  const Vec3 start = l.transform().position();
  Seconds(1.0);
  const Vec3 moved = l.transform().position() - start;
  ASSERT_GT(glm::length(moved), 1.0f);
  EXPECT_GT(glm::dot(glm::normalize(moved), Direction(0.0f)), 0.95f) << "walks where it faces";
}

// A follower that ran facing its way, stopped to turn on the spot, and then walks backwards
// while turning to look back along its path (turn set, facing not its walking direction) walks
// at its speed: the turn-on-the-spot blend of the stop does not stay and hold it to a crawl.
TEST_F(LocomotionTest, WalkingWhileTurningAfterATurnOnTheSpotDropsTheTurnBlendAndWalks) {
  AnimatedLocomotion& l = Enemy(Vec3(0.0f));
  l.move = true;
  l.lookWhereMoving = true;
  l.moveDirection = Direction(-150.0f);  // far off its heading: it stops and turns on the spot
  l.speed = 8.0f;
  Frames(20);
  ASSERT_LT(Param(l, "Turn"), -45.0f) << "turning left on the spot";
  SquadAI::LocomotionRequests& requests = l;
  requests.SetLookWhereMoving(false);
  requests.SetTurn(true);
  requests.SetSpeed(3.0f);
  l.moveDirection = -l.transform().forward();  // walks backwards, looking back along its path
  l.lookDirection = l.transform().forward();
  Frames(1);
  EXPECT_FLOAT_EQ(Param(l, "Turn"), 0.0f);
  const Vec3 start = l.transform().position();
  const Vec3 way = l.moveDirection;
  Seconds(1.0);
  const Vec3 moved = l.transform().position() - start;
  EXPECT_GT(glm::length(moved), 2.0f) << "walks at its speed of 3";
  EXPECT_GT(glm::dot(glm::normalize(moved), way), 0.9f);
}

TEST_F(LocomotionTest, FacingTheWalkingDirectionTheAngleOffDecidesStopTurnSlowOrWalk) {
  struct Case {
    float off;
    float speed;
    float desired;
    bool onSpot;
  };
  for (const Case& c : {Case{50.0f, 4.0f, 0.0f, true}, Case{30.0f, 8.0f, 3.0f, false}, Case{30.0f, 4.0f, 4.0f, false},
                        Case{10.0f, 8.0f, 8.0f, false}}) {
    SCOPED_TRACE(testing::Message() << c.off << " degrees at " << c.speed);
    AnimatedLocomotion& l = Enemy();
    l.move = true;
    l.lookWhereMoving = true;
    l.moveDirection = Direction(c.off);
    l.speed = c.speed;
    Frames(1);
    EXPECT_FLOAT_EQ(l.desiredSpeed, c.desired);
    EXPECT_EQ(l.turningOnSpot, c.onSpot);
    if (c.onSpot) {
      EXPECT_GT(Param(l, "Turn"), 0.0f) << "turns right on the spot";
    } else {
      EXPECT_FLOAT_EQ(Param(l, "Turn"), 0.0f);
    }
    world.DestroyNow(l.gameObject());
  }
}

TEST_F(LocomotionTest, TurningOnTheSpotAndWhileWalkingEndsTheSameAtThirtySixtyAndAHundredTwentyFrames) {
  struct Case {
    const char* what;
    bool walking;  // false: on the spot, by the turn animation's root motion
  };
  for (const Case& c : {Case{"on the spot", false}, Case{"while walking", true}}) {
    SCOPED_TRACE(c.what);
    float headings[3];
    int i = 0;
    for (const int fps : {30, 60, 120}) {
      AnimatedLocomotion& l = Enemy();
      l.SetTurn(true);
      l.lookDirection = Direction(120.0f);
      l.move = c.walking;
      l.moveDirection = engine::kForward;
      l.speed = 3.0f;
      Seconds(0.5, fps);
      headings[i++] = Heading(l.transform());
      world.DestroyNow(l.gameObject());
    }
    EXPECT_GT(headings[1], 10.0f) << "it turned right";
    EXPECT_LT(headings[1], 120.0f);
    EXPECT_NEAR(headings[0], headings[1], 1.0f);
    EXPECT_NEAR(headings[2], headings[1], 1.0f);
  }
}

TEST_F(LocomotionTest, TurningOnTheSpotReachesTheLookDirectionWithinTheDeadBand) {
  AnimatedLocomotion& l = Enemy();
  l.SetTurn(true);
  l.lookDirection = Direction(-90.0f);
  Seconds(4.0);
  EXPECT_NEAR(Heading(l.transform()), -90.0f, 6.0f);
  l.SetTurn(false);
  EXPECT_FLOAT_EQ(Param(l, "Turn"), 0.0f) << "clearing the request zeroes the blend";
}

TEST_F(LocomotionTest, RootMotionGoesThroughTheCharacterControllerAndAWallStopsIt) {
  engine::GameObject& wall = world.CreateObject("wall");
  wall.transform().SetPosition(Vec3(0.0f, 1.0f, 3.0f));
  wall.SetActive(false);
  wall.AddComponent<engine::BoxCollider>().size = Vec3(6.0f, 2.0f, 0.4f);
  wall.SetActive(true);
  AnimatedLocomotion& l = Enemy(Vec3(0.0f, 0.5f, 0.0f));  // dropped a little above the floor
  l.move = true;
  l.moveDirection = engine::kForward;
  l.speed = 3.0f;
  Seconds(3.0);
  const Vec3 at = l.transform().position();
  EXPECT_LT(at.z, 3.0f - 0.2f - 0.4f + 0.05f) << "the capsule stops at the wall";
  EXPECT_GT(at.z, 2.0f) << "it walked up to it";
  EXPECT_NEAR(at.y, 0.0f, 0.05f) << "pressed onto the floor";
  EXPECT_TRUE(l.characterController->isGrounded());
}

TEST_F(LocomotionTest, TheWeaponsTriggerFollowsTheShootRequestOnlyLinedUpStillAndNotThrowing) {
  struct Case {
    const char* what;
    bool shoot;
    bool aim;  // AimAt every frame
    bool interrupt;
    float speed;  // requested walking speed
    bool fires;
  };
  for (const Case& c :
       {Case{"aimed and asked", true, true, false, 0.0f, true}, Case{"not asked", false, true, false, 0.0f, false},
        Case{"not aimed", true, false, false, 0.0f, false}, Case{"throwing", true, true, true, 0.0f, false},
        Case{"walking", true, true, false, 4.0f, true}, Case{"running", true, true, false, 8.0f, false}}) {
    SCOPED_TRACE(c.what);
    AnimatedLocomotion& l = Enemy();
    l.shootPlayer = c.shoot;
    l.interrupt = c.interrupt;
    l.move = c.speed > 0.0f;
    l.moveDirection = engine::kForward;
    l.speed = c.speed;
    for (int i = 0; i < 30; ++i) {
      if (c.aim) l.AimAt(&player->transform());
      Frames(1);
    }
    EXPECT_EQ(l.weapon->shooting, c.fires);
    world.DestroyNow(l.gameObject());
  }
}

TEST_F(LocomotionTest, AimingLinesUpAfterThreeTenthsAndAGapRestartsTheWaitAndClearsTheTarget) {
  AnimatedLocomotion& l = Enemy();
  l.shootPlayer = true;
  int framesToLineUp = 0;
  while (!l.linedUp && framesToLineUp < 60) {
    l.AimAt(&player->transform());
    Frames(1);
    ++framesToLineUp;
  }
  EXPECT_NEAR(framesToLineUp, 19, 1) << "0.3 s at 60 frames";
  EXPECT_EQ(l.aim->target.get(), &aimTarget->transform());
  Seconds(0.25);  // no calls for longer than 0.2 s
  EXPECT_EQ(l.aim->target.get(), nullptr);
  l.AimAt(&player->transform());
  EXPECT_FALSE(l.linedUp) << "a new aim waits 0.3 s again";
}

TEST_F(LocomotionTest, ASpeedOfEightStopsTheFireAfterAShortRampAndItResumesWhenSlowed) {
  AnimatedLocomotion& l = Enemy();
  l.shootPlayer = true;
  l.move = true;
  l.moveDirection = engine::kForward;
  l.speed = 8.0f;
  int fired = 0;
  for (int i = 0; i < 40; ++i) {
    l.AimAt(&player->transform());
    Frames(1);
    fired += l.weapon->shooting ? 1 : 0;
  }
  EXPECT_GT(l.currentSpeed, AnimatedLocomotion::kFireSpeedLimit);
  EXPECT_FALSE(l.weapon->shooting);
  l.speed = 3.0f;
  for (int i = 0; i < 30; ++i) {
    l.AimAt(&player->transform());
    Frames(1);
  }
  EXPECT_TRUE(l.weapon->shooting);
}

// Stands in for a state machine: writes a walk request in its frame update.
class RequestWriter : public engine::Component {
 public:
  AnimatedLocomotion* target = nullptr;
  int UpdateGroup() const override { return EnemyUpdateOrder::kStatemachines; }
  void OnUpdate() override {
    target->move = true;
    target->moveDirection = engine::kForward;
    target->speed = 3.0f;
  }
};

TEST_F(LocomotionTest, ARequestWrittenByAStateMachineCreatedLaterIsTakenInTheSameFrame) {
  AnimatedLocomotion& l = Enemy();
  engine::GameObject& brain = world.CreateObject("brain");  // created after the body
  brain.SetActive(false);
  brain.AddComponent<RequestWriter>().target = &l;
  brain.SetActive(true);
  Frames(1);  // the writer starts: its first update runs in this frame, before locomotion
  EXPECT_FLOAT_EQ(l.desiredSpeed, 3.0f);
}

}  // namespace
}  // namespace enemies_testing
