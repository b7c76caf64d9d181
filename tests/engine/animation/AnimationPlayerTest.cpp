#include "engine/animation/AnimationPlayer.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "TestContent.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AnimationPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetConsoleLogging(false);
    LoadResult<Controller> loaded = library_.LoadController("rig/controller.json");
    ASSERT_TRUE(loaded.ok()) << loaded.errors.ToString();
    controller_ = loaded.value;
  }
  void TearDown() override { SetConsoleLogging(true); }

  // Runs `frames` frames; returns the summed body-space displacement and collects events.
  glm::vec3 Run(AnimationPlayer& player, int frames, std::vector<std::string>* fired = nullptr, float dt = kFrame) {
    glm::vec3 moved(0.0f);
    for (int i = 0; i < frames; ++i) {
      AnimationEventBuffer events;
      moved += player.Advance(dt, events).deltaPosition;
      if (fired)
        for (const FiredEvent& e : events.events()) fired->push_back(e.event->method);
    }
    return moved;
  }

  test::MemoryContent content_ = test::RigContent();
  AnimationLibrary library_{content_.Reader()};
  std::shared_ptr<const Controller> controller_;
};

TEST_F(AnimationPlayerTest, ATriggerStaysSetUntilATransitionConsumesIt) {
  AnimationPlayer player(controller_);
  player.SetTrigger("Fire");
  Run(player, 30);  // "Armed" is false: the transition cannot fire, the trigger waits
  EXPECT_EQ(player.currentStateName(), "Locomotion");
  EXPECT_TRUE(player.IsTriggerSet("Fire"));

  player.SetBool("Armed", true);
  Run(player, 1);
  EXPECT_EQ(player.currentStateName(), "Shoot");
  EXPECT_FALSE(player.IsTriggerSet("Fire"));  // consumed by the transition that fired

  // Set while shooting, where no transition names it: kept for the next chance.
  player.SetTrigger("Fire");
  Run(player, 20);
  EXPECT_TRUE(player.IsTriggerSet("Fire"));
  Run(player, 20);  // Shoot ends (exit time 1), back to Locomotion, which consumes it at once
  EXPECT_EQ(player.currentStateName(), "Shoot");
  EXPECT_FALSE(player.IsTriggerSet("Fire"));

  player.ResetTrigger("Fire");
  EXPECT_FALSE(player.IsTriggerSet("Fire"));
}

TEST_F(AnimationPlayerTest, AnUnknownParameterIsLoggedOnceAndIgnored) {
  AnimationPlayer player(controller_);
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    player.SetBool("false", true);
    player.SetFloat("Speed", 1.5f);
    player.SetBool("Speed", true);  // wrong kind: also warned about once
    EXPECT_FALSE(player.GetBool("false"));
  }
  EXPECT_EQ(log.Count("\"false\""), 1);
  EXPECT_EQ(log.Count("parameter \"Speed\" is a float, not a bool"), 1);
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_FLOAT_EQ(player.GetFloat("Speed"), 1.5f);  // the bad write changed nothing
  // Another player warns on its own.
  AnimationPlayer other(controller_);
  other.SetTrigger("Nope");
  other.SetTrigger("Nope");
  EXPECT_EQ(log.Count("\"Nope\""), 1);
}

TEST_F(AnimationPlayerTest, TransitionsFireOnlyWhenEveryConditionHolds) {
  struct Case {
    bool armed;
    bool fire;
    const char* expected;
  };
  for (const Case& c : {Case{false, false, "Locomotion"}, Case{true, false, "Locomotion"},
                        Case{false, true, "Locomotion"}, Case{true, true, "Shoot"}}) {
    AnimationPlayer player(controller_);
    player.SetBool("Armed", c.armed);
    if (c.fire) player.SetTrigger("Fire");
    Run(player, 1);
    EXPECT_EQ(player.currentStateName(), c.expected) << "armed " << c.armed << " fire " << c.fire;
  }
}

TEST_F(AnimationPlayerTest, AnExitTimeTransitionWaitsForTheStateToPlayThrough) {
  AnimationPlayer player(controller_);
  player.SetBool("Armed", true);
  player.SetTrigger("Fire");
  Run(player, 1);
  ASSERT_EQ(player.currentStateName(), "Shoot");
  Run(player, 29);  // 0.5 s clip, 29 frames in: not yet through
  EXPECT_EQ(player.currentStateName(), "Shoot");
  Run(player, 2);
  EXPECT_EQ(player.currentStateName(), "Locomotion");
}

TEST_F(AnimationPlayerTest, ALoopingStatesExitTimeBelowOneComesRoundOncePerCycle) {
  content_.files["loop/controller.json"] = R"({"name": "loop", "model": "rig/model.json",
    "parameters": [{"name": "Go", "type": "bool"}],
    "states": [{"name": "Walk", "motion": {"clip": "rig/walk_forward.json"}},
               {"name": "Stop", "motion": {"clip": "rig/shoot.json"}}],
    "transitions": [{"from": "Walk", "to": "Stop", "exitTime": 0.5, "when": [{"parameter": "Go", "is": true}]}]})";
  AnimationLibrary library(content_.Reader());
  const LoadResult<Controller> loaded = library.LoadController("loop/controller.json");
  ASSERT_TRUE(loaded.ok()) << loaded.errors.ToString();
  AnimationPlayer player(loaded.value);
  Run(player, 36);  // 0.6 s into the 1 s walk: this cycle's 0.5 has passed
  player.SetBool("Go", true);
  Run(player, 53);  // up to 1.48 s: the next 0.5 is not reached yet
  EXPECT_EQ(player.currentStateName(), "Walk");
  Run(player, 3);  // 1.5 s comes round
  EXPECT_EQ(player.currentStateName(), "Stop");
}

TEST_F(AnimationPlayerTest, ACrossFadeMovesTheWeightLinearlyOverItsDuration) {
  AnimationPlayer player(controller_);
  player.SetBool("Armed", true);
  player.SetTrigger("Fire");
  AnimationEventBuffer events;
  player.Advance(0.025f, events);  // the 0.1 s fade starts and runs a quarter
  ASSERT_TRUE(player.inTransition());
  ASSERT_EQ(player.activeStateCount(), 2);
  EXPECT_NEAR(player.activeWeight(1), 0.25f, 1e-5f);
  EXPECT_NEAR(player.activeWeight(0), 0.75f, 1e-5f);
  player.Advance(0.05f, events);
  EXPECT_NEAR(player.activeWeight(1), 0.75f, 1e-5f);
  player.Advance(0.05f, events);
  EXPECT_FALSE(player.inTransition());
  EXPECT_EQ(player.currentStateName(), "Shoot");
}

TEST_F(AnimationPlayerTest, BlendWeightsFollowTheParameters) {
  AnimationPlayer player(controller_);
  // Node order: 0 Speed blend, 1 idle, 2 WalkAngle blend, 3 back, 4 left, 5 forward, 6 right,
  // 7 run.
  player.SetFloat("Speed", 1.0f);
  player.SetFloat("WalkAngle", 45.0f);
  Run(player, 1);
  EXPECT_NEAR(player.NodeWeight(1), 0.5f, 1e-5f);
  EXPECT_NEAR(player.NodeWeight(2), 0.5f, 1e-5f);
  EXPECT_NEAR(player.NodeWeight(5), 0.25f, 1e-5f);
  EXPECT_NEAR(player.NodeWeight(6), 0.25f, 1e-5f);
  EXPECT_NEAR(player.NodeWeight(7), 0.0f, 1e-6f);
  player.SetFloat("Speed", 5.0f);
  player.SetFloat("WalkAngle", 135.0f);  // between right and back (-180), across the wrap
  Run(player, 1);
  EXPECT_NEAR(player.NodeWeight(1), 0.0f, 1e-6f);
  EXPECT_NEAR(player.NodeWeight(3), 0.125f, 1e-5f);
  EXPECT_NEAR(player.NodeWeight(6), 0.125f, 1e-5f);
  EXPECT_NEAR(player.NodeWeight(7), 0.75f, 1e-5f);
}

TEST_F(AnimationPlayerTest, RootMotionMovesAtTheSpeedParameterInItsDirection) {
  // Clips of different lengths (0.6 to 2 s) blend synchronised; the speed must still match.
  for (float speed : {0.0f, 0.5f, 1.0f, 2.0f, 3.0f, 4.5f, 6.0f}) {
    for (float angle : {0.0f, 30.0f, 90.0f, 135.0f, 180.0f, -45.0f, -120.0f}) {
      if (speed > 2.0f && angle != 0.0f) continue;  // the run only goes forward
      AnimationPlayer player(controller_);
      player.SetFloat("Speed", speed);
      player.SetFloat("WalkAngle", angle);
      const float seconds = 2.0f;
      const glm::vec3 moved = Run(player, 120);
      EXPECT_NEAR(glm::length(moved), speed * seconds, 0.01f * speed * seconds + 1e-4f)
          << "speed " << speed << " angle " << angle;
      if (speed > 0.0f) {
        const float heading = glm::degrees(std::atan2(moved.x, moved.z));
        EXPECT_NEAR(std::remainder(heading - angle, 360.0f), 0.0f, 0.5f) << "speed " << speed << " angle " << angle;
      }
      EXPECT_NEAR(moved.y, 0.0f, 1e-5f);
    }
  }
}

TEST_F(AnimationPlayerTest, EventsFireAtTheirTimesOncePerLoopAndAtTheStateStart) {
  AnimationPlayer player(controller_);
  player.SetFloat("Speed", 2.0f);  // the forward walk alone: 1 s loop, "Step" at 0
  std::vector<std::string> fired;
  Run(player, 12, &fired, 0.25f);  // 3 s: the start and three wraps
  EXPECT_EQ(fired, (std::vector<std::string>{"Step", "Step", "Step", "Step"}));
  fired.clear();
  Run(player, 1, &fired, 2.0f);  // one long frame crossing two wraps fires twice
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(AnimationPlayerTest, APoseBlendsTheKeyedBonesAndLeavesTheRestAtRest) {
  AnimationPlayer player(controller_);
  player.SetBool("Armed", true);
  player.SetTrigger("Fire");
  Run(player, 1, nullptr, 0.1f);  // cross-fade to Shoot completes in one 0.1 s step
  ASSERT_EQ(player.currentStateName(), "Shoot");
  Run(player, 1, nullptr, 0.15f);  // Shoot at 0.25 s: the arm is pitched -20 degrees
  std::vector<BonePose> pose(controller_->model->bones.size());
  player.Evaluate(pose);
  const int arm = *controller_->model->FindBone("Arm");
  const int head = *controller_->model->FindBone("Head");
  const glm::vec3 forward = pose[static_cast<std::size_t>(arm)].rotation * glm::vec3(0, 0, 1);
  EXPECT_NEAR(glm::degrees(std::asin(forward.y)), 20.0f, 0.1f);  // negative pitch lifts forward
  EXPECT_FALSE(controller_->animatedBones[static_cast<std::size_t>(head)]);
  EXPECT_NEAR(glm::distance(pose[static_cast<std::size_t>(head)].position, glm::vec3(0, 0.5f, 0)), 0.0f, 1e-6f);
}

TEST_F(AnimationPlayerTest, AnUnknownStateIsRefusedWithAWarning) {
  AnimationPlayer player(controller_);
  LogCapture log;
  EXPECT_FALSE(player.CrossFade("Dance", 0.2f));
  EXPECT_TRUE(log.Contains("no state \"Dance\""));
  EXPECT_TRUE(player.CrossFade("Shoot", 0.0f));
  EXPECT_EQ(player.currentStateName(), "Shoot");
}

}  // namespace
}  // namespace engine
