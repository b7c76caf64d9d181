// The heavy robot's controller: turning until lined up, closing in and standing at 12, the eye
// weapon within 2.5, and losing the player 6 s after the last sighting.
#include <gtest/gtest.h>

#include <string>

#include "PerceptionFixture.h"
#include "engine/core/Transform.h"
#include "game/ai/BigRobot.h"
#include "game/player/Weapon.h"

namespace SquadAI::testing {
namespace {

using engine::Vec3;

// A gun that only holds its trigger: the robot's decisions show in `shooting`.
class TriggerOnly : public Weapon {
 public:
  void Shoot() override {}
};

class BigRobotTest : public PerceptionTest {
 protected:
  BigRobotTest() { registry.Component<TriggerOnly, Weapon>("TriggerOnly"); }

  // A robot at the origin facing +z (rotated by `yaw` degrees), with a main, second and eye gun.
  BigRobot& Robot(float yaw = 0.0f) {
    engine::GameObject& body = world.CreateObject("robot");
    body.SetTag("Enemy");
    body.SetLayer(kEnemyLayer);
    body.transform().SetRotation(engine::AngleAxis(yaw, engine::kUp));
    body.SetActive(false);
    main = &world.CreateObject("main", &body).AddComponent<TriggerOnly>();
    second = &world.CreateObject("second", &body).AddComponent<TriggerOnly>();
    eye = &world.CreateObject("eye", &body).AddComponent<TriggerOnly>();
    auto& robot = body.AddComponent<BigRobot>();
    robot.visionMask = engine::LayerMask{(1u << kDefaultLayer) | (1u << kPlayerLayer)};
    robot.components.weapon = main;
    robot.secondWeapon = second;
    robot.eyeWeapon = eye;
    body.SetActive(true);
    return robot;
  }
  // Runs past the robot's 3 s of blindness.
  void PastBlindness() { Seconds(BigRobot::kStartBlindSeconds + 0.1); }

  TriggerOnly* main = nullptr;
  TriggerOnly* second = nullptr;
  TriggerOnly* eye = nullptr;
};

TEST_F(BigRobotTest, CreationMakesTheTargetingChildAndStartsLostAndBlind) {
  PlacePlayer(Vec3(0.0f, 0.0f, 20.0f));
  BigRobot& robot = Robot();
  ASSERT_TRUE(robot.targeter);
  EXPECT_EQ(robot.targeter->gameObject().name(), "Targeting");
  EXPECT_EQ(robot.targeter->parent(), &robot.transform());
  EXPECT_TRUE(robot.lostPlayer);
  Seconds(2.9);
  EXPECT_FALSE(robot.canSeePlayer) << "the robot sees nothing during its first 3 s";
  EXPECT_FALSE(main->shooting);
  Seconds(0.2);
  EXPECT_TRUE(robot.canSeePlayer);
}

struct RangeCase {
  float distance;
  bool inRange;
  bool eyeFires;
};

class BigRobotRangeTest : public BigRobotTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(BigRobotRangeTest, ALinedUpRobotFiresStandsWithinTwelveAndUsesItsEyeWithinTwoAndAHalf) {
  const RangeCase c = GetParam();
  // Lined up from afar first: up close the player's feet lie too far below the robot's aim
  // line for it to line up from scratch, but once lined up it holds until 50 degrees.
  PlacePlayer(Vec3(0.0f, 0.0f, 20.0f));
  BigRobot& robot = Robot();
  PastBlindness();
  ASSERT_TRUE(robot.linedUp);
  PlacePlayer(Vec3(0.0f, 0.0f, c.distance));
  Seconds(BigRobot::kEyeDelay + 0.1);  // the eye weapon waits 2 s past the blindness
  EXPECT_FALSE(robot.lostPlayer);
  EXPECT_TRUE(robot.linedUp);
  EXPECT_EQ(robot.inRange, c.inRange);
  EXPECT_TRUE(main->shooting);
  EXPECT_TRUE(second->shooting);
  EXPECT_EQ(eye->shooting, c.eyeFires);
  if (c.eyeFires) {
    EXPECT_GT(glm::dot(eye->transform().forward(), Vec3(0.0f, 0.0f, 1.0f)), 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Distances, BigRobotRangeTest,
                         ::testing::Values(RangeCase{20.0f, false, false}, RangeCase{12.5f, false, false},
                                           RangeCase{11.0f, true, false}, RangeCase{3.0f, true, false},
                                           RangeCase{2.0f, true, true}),
                         [](const ::testing::TestParamInfo<RangeCase>& param) {
                           return "At" + std::to_string(static_cast<int>(param.param.distance * 10.0f)) + "Tenths";
                         });

TEST_F(BigRobotTest, ARobotFacingAwayTurnsWithoutFiringUntilWithinFifteenDegrees) {
  PlacePlayer(Vec3(0.0f, 0.0f, 20.0f));
  BigRobot& robot = Robot(90.0f);
  PastBlindness();
  EXPECT_FALSE(robot.lostPlayer);
  EXPECT_FALSE(robot.linedUp);
  EXPECT_FALSE(main->shooting);
  robot.transform().SetRotation(engine::AngleAxis(20.0f, engine::kUp));
  Frames(2);
  EXPECT_FALSE(robot.linedUp) << "20 degrees off is not lined up";
  robot.transform().SetRotation(engine::AngleAxis(10.0f, engine::kUp));
  Frames(2);
  EXPECT_TRUE(robot.linedUp);
  EXPECT_TRUE(main->shooting);
  // Hysteresis: it stays lined up until it is more than 50 degrees off.
  robot.transform().SetRotation(engine::AngleAxis(45.0f, engine::kUp));
  Frames(2);
  EXPECT_TRUE(robot.linedUp);
  robot.transform().SetRotation(engine::AngleAxis(60.0f, engine::kUp));
  Frames(2);
  EXPECT_FALSE(robot.linedUp);
  EXPECT_FALSE(main->shooting);
}

TEST_F(BigRobotTest, SightLostForFiveSecondsKeepsFiringAndForSixLosesThePlayer) {
  PlacePlayer(Vec3(0.0f, 0.0f, 10.0f));
  BigRobot& robot = Robot();
  PastBlindness();
  Frames(2);
  ASSERT_TRUE(robot.inRange);
  Wall(Vec3(0.0f, 1.5f, 5.0f), Vec3(6.0f, 4.0f, 0.5f));
  Frames(1);
  const double hidden = Now();
  EXPECT_FALSE(robot.canSeePlayer);
  Seconds(5.0);
  EXPECT_FALSE(robot.lostPlayer);
  EXPECT_TRUE(robot.linedUp);
  EXPECT_TRUE(main->shooting) << "the robot keeps firing at where the player was";
  while (Now() < hidden + BigRobot::kLoseSeconds + 0.05) Frame();
  EXPECT_TRUE(robot.lostPlayer);
  EXPECT_FALSE(robot.linedUp);
  EXPECT_FALSE(robot.inRange);
  EXPECT_FALSE(main->shooting);
  EXPECT_FALSE(second->shooting);
  // Found again: it turns to the player before it fires again.
  ClearWalls();
  Frames(4);
  EXPECT_FALSE(robot.lostPlayer);
  EXPECT_TRUE(robot.linedUp);
}

TEST_F(BigRobotTest, TheTargetingPointGlidesToThePlayerOnceLinedUpAndLooksAheadWhileLost) {
  PlacePlayer(Vec3(4.0f, 0.0f, 20.0f));
  BigRobot& robot = Robot();
  Seconds(1.0);
  // Lost: 30 ahead at the player's height less 0.5.
  EXPECT_NEAR(glm::distance(robot.targeter->position(), Vec3(0.0f, -0.5f, 30.0f)), 0.0f, 0.05f);
  PastBlindness();
  ASSERT_TRUE(robot.linedUp);
  Seconds(1.0);
  EXPECT_NEAR(glm::distance(robot.targeter->position(), Vec3(4.0f, -0.5f, 20.0f)), 0.0f, 0.05f);
}

}  // namespace
}  // namespace SquadAI::testing
