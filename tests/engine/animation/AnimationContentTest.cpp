// The game's animation content: every record loads, and the robots, weapons and arms behave as
// the components driving them expect (parameter names, speeds, turn rates, events, aim).
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "TestContent.h"
#include "engine/animation/AimSolver.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/PoseMath.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Frame counts below convert to time at 60 frames per second, so 180 frames are 3 s.
constexpr float kFrame = 1.0f / 60.0f;

class AnimationContentTest : public ::testing::Test {
 protected:
  void SetUp() override { SetConsoleLogging(false); }
  void TearDown() override { SetConsoleLogging(true); }

  // A failed load is recorded but does not stop the test, so callers must assert the returned
  // pointer before using it.
  std::shared_ptr<const engine::Controller> Load(const std::string& path) {
    LoadResult<engine::Controller> loaded = library_.LoadController(path);
    EXPECT_TRUE(loaded.ok()) << loaded.errors.ToString();
    return loaded.value;
  }

  struct Totals {
    glm::vec3 moved{0.0f};
    // Adding rotation vectors gives the true total turn just while the axis stays the same, as in
    // the turns about y measured here.
    glm::vec3 turned{0.0f};  // summed rotation vectors, radians
    std::vector<std::string> events;
  };
  // Steps the player with a new event buffer per frame, so no event is counted twice. The player
  // keeps its state between calls, so a later Run carries on where the last one stopped, while the
  // totals start again from zero.
  static Totals Run(AnimationPlayer& player, int frames) {
    Totals totals;
    for (int i = 0; i < frames; ++i) {
      AnimationEventBuffer events;
      const RootMotion m = player.Advance(kFrame, events);
      totals.moved += m.deltaPosition;
      totals.turned += m.deltaRotation;
      for (const FiredEvent& e : events.events()) totals.events.push_back(e.event->method);
    }
    return totals;
  }

  AnimationLibrary library_{std::filesystem::path(test::ContentDir())};
};

TEST_F(AnimationContentTest, EveryModelClipAndControllerLoadsWithoutAProblem) {
  const std::filesystem::path root(test::ContentDir());
  int loaded = 0;
  for (const char* folder : {"models", "animation/clips", "animation/controllers"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      if (entry.path().extension() != ".json") continue;
      // The loaders take paths relative to the content root with forward slashes, which
      // generic_string yields on every platform.
      const std::string path = std::filesystem::relative(entry.path(), root).generic_string();
      ContentErrors errors;
      if (std::string(folder) == "models") errors = library_.LoadModel(path).errors;
      else if (std::string(folder) == "animation/clips") errors = library_.LoadClip(path).errors;
      else errors = library_.LoadController(path).errors;
      EXPECT_TRUE(errors.empty()) << errors.ToString();
      ++loaded;
    }
  }
  // Guards against an empty or misplaced content folder, where the loops would check nothing and
  // the test would still pass.
  EXPECT_GE(loaded, 40);
}

TEST_F(AnimationContentTest, TheSquadRobotWalksAtTheSpeedParameterInTheWalkAngleDirection) {
  const auto controller = Load("animation/controllers/squad_robot.json");
  ASSERT_TRUE(controller);
  for (float speed : {0.0f, 1.5f, 3.0f, 4.0f, 6.0f, 8.0f}) {
    for (float angle : {0.0f, 45.0f, 90.0f, 150.0f, 180.0f, -90.0f, -135.0f}) {
      AnimationPlayer player(controller);
      player.SetFloat("Speed", speed);
      player.SetFloat("WalkAngle", angle);
      const Totals t = Run(player, 180);  // 3 s
      // The absolute term keeps the bound above zero for speed 0. At speed 3 the robot must cover
      // 9 units, give or take about 0.09.
      EXPECT_NEAR(glm::length(t.moved), speed * 3.0f, 0.01f * speed * 3.0f + 1e-4f) << speed << " at " << angle;
      // Without movement there is no heading to compare.
      if (speed > 0.0f) {
        // With x as the first argument the angle is 0 along +z and grows toward +x, the same sense
        // as WalkAngle.
        const float heading = glm::degrees(std::atan2(t.moved.x, t.moved.z));
        // The remainder folds the difference into -180 to 180, so a heading of -180 matches an
        // angle of 180 instead of being 360 off.
        EXPECT_NEAR(std::remainder(heading - angle, 360.0f), 0.0f, 0.5f) << speed << " at " << angle;
      }
      EXPECT_NEAR(glm::length(t.turned), 0.0f, 1e-4f);
    }
  }
}

TEST_F(AnimationContentTest, TheSquadRobotTurnsOnTheSpotInProportionToTurn) {
  const auto controller = Load("animation/controllers/squad_robot.json");
  ASSERT_TRUE(controller);
  for (float turn : {-90.0f, -45.0f, 0.0f, 30.0f, 90.0f}) {
    AnimationPlayer player(controller);
    player.SetFloat("Turn", turn);
    // Over 2 s a Turn of 30 must add up to 60 degrees.
    const Totals t = Run(player, 120);  // 2 s
    // The full turn blend turns 90 degrees per second about +y (toward the right).
    EXPECT_NEAR(glm::degrees(t.turned.y), turn * 2.0f, 0.5f) << "Turn " << turn;
    EXPECT_NEAR(glm::length(t.moved), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(player.GetFloat("Turn"), turn);  // read back for smoothing
  }
}

TEST_F(AnimationContentTest, TheSquadRobotThrowsOncePerGrenadeTriggerAndReturnsToLocomotion) {
  const auto controller = Load("animation/controllers/squad_robot.json");
  ASSERT_TRUE(controller);
  AnimationPlayer player(controller);
  player.SetFloat("Speed", 3.0f);
  Run(player, 30);
  player.SetTrigger("Grenade");
  // One frame is enough to take the transition and consume the trigger.
  Run(player, 1);
  EXPECT_EQ(player.currentStateName(), "Throw");
  EXPECT_FALSE(player.IsTriggerSet("Grenade"));
  // 92 % of 1.6 s is 1.47 s, about 88 frames, so 100 frames reach past the exit.
  Run(player, 100);  // the 1.6 s throw ends at 92 %, then fades back
  EXPECT_EQ(player.currentStateName(), "Locomotion");
  // Another second shows that the consumed trigger does not start a second throw.
  Run(player, 60);
  EXPECT_EQ(player.currentStateName(), "Locomotion");
}

TEST_F(AnimationContentTest, TheHeavyRobotWalksBacksUpTurnsAndStepsOnEveryFootfall) {
  const auto controller = Load("animation/controllers/heavy_robot.json");
  ASSERT_TRUE(controller);
  AnimationPlayer player(controller);
  LogCapture log;
  player.SetBool("false", true);  // the robot's stand request names a parameter it lacks
  player.SetBool("false", true);
  EXPECT_EQ(log.Count("\"false\""), 1);

  player.SetBool("Walk", true);
  Run(player, 30);  // the 0.3 s fade into the walk
  EXPECT_EQ(player.currentStateName(), "Walk");
  // 192 frames are 3.2 s, and each walk cycle carries two footfalls, which makes four steps.
  const Totals walk = Run(player, 192);  // two 1.6 s cycles
  EXPECT_EQ(walk.events, (std::vector<std::string>{"Step", "Step", "Step", "Step"}));
  // The walk covers 1.6 units per second, so 5.12 units in 3.2 s.
  EXPECT_NEAR(walk.moved.z, 1.6f * 3.2f, 0.02f);

  player.SetBool("Walk", false);
  player.SetBool("Backup", true);
  Run(player, 60);
  EXPECT_EQ(player.currentStateName(), "Backup");
  EXPECT_LT(Run(player, 60).moved.z, -1.1f);

  // "Turn" is an unclamped signed angle: beyond 90 degrees it turns at the full rate.
  player.SetBool("Backup", false);
  player.SetFloat("Turn", -150.0f);
  // Lets the robot leave Backup first, so that the measurement below sees the turn on its own.
  Run(player, 60);
  ASSERT_EQ(player.currentStateName(), "Idle");
  const Totals turn = Run(player, 120);
  // -120 degrees in 2 s is a rate of 60 per second, reached although Turn lies well past -90.
  EXPECT_NEAR(glm::degrees(turn.turned.y), -120.0f, 1.0f);
  EXPECT_EQ(turn.events.size(), 2u);  // the turning steps
}

TEST_F(AnimationContentTest, AWeaponReloadFiresItsMagazineEventsOnceInOrderAndResetCutsItShort) {
  const std::vector<std::string> weapons = {
      "pistol", "submachine_gun", "assault_rifle", "battle_rifle", "light_machine_gun", "shotgun", "raygun"};
  for (const std::string& weapon : weapons) {
    const auto controller = Load("animation/controllers/first_person/" + weapon + ".json");
    ASSERT_TRUE(controller) << weapon;
    // The magazine moves between parents during a reload, so no clip may pose it.
    const std::optional<int> magazine = controller->model->FindBone("Magazine");
    ASSERT_TRUE(magazine) << weapon;
    // animatedBones is indexed by bone, and a false entry means that no clip of this controller
    // writes the bone.
    EXPECT_FALSE(controller->animatedBones[static_cast<std::size_t>(*magazine)]) << weapon;

    // The reload state plays its clip at the speed that spans the gun's reload.
    const std::optional<int> reloadState = controller->FindState("Reload");
    ASSERT_TRUE(reloadState) << weapon;
    const StateDef& state = controller->states[static_cast<std::size_t>(*reloadState)];
    // The clip index is read straight from the state's first node, so the reload motion has to be
    // a single clip and not a blend.
    const MotionNode& node = controller->nodes[static_cast<std::size_t>(state.firstNode)];
    ASSERT_GT(state.speed, 0.0f) << weapon;
    // Dividing by the state speed gives real playing time: a 2 s clip at speed 0.8 would last 2.5
    // s.
    const float seconds = controller->clips[static_cast<std::size_t>(node.clip)].clip->duration / state.speed;
    // Adding a half before the cast rounds to the nearest frame instead of cutting down.
    const auto frames = [](float s) { return static_cast<int>(s * 60.0f + 0.5f); };

    AnimationPlayer player(controller);
    Run(player, 10);
    player.SetTrigger("Reload");
    // The extra half second leaves room to return to Idle after the clip ends.
    const Totals reload = Run(player, frames(seconds + 0.5f));
    EXPECT_EQ(reload.events,
              (std::vector<std::string>{"PlayClipRemoval", "ClipToHand", "PlayClipInsertion", "ClipToRoot"}))
        << weapon;
    EXPECT_EQ(player.currentStateName(), "Idle") << weapon;

    // Reloading again on the same player also shows that the first reload left nothing behind that
    // blocks the next.
    player.SetTrigger("Reload");
    const Totals start = Run(player, frames(0.4f * seconds));  // past the removal, magazine in hand
    player.SetTrigger("Reset");
    // This run begins with the frame that sees Reset, so a magazine event fired on the way out of
    // Reload would be counted.
    const Totals after = Run(player, 60);
    EXPECT_EQ(player.currentStateName(), "Idle") << weapon;
    EXPECT_EQ(start.events.size(), 2u) << weapon;
    EXPECT_TRUE(after.events.empty()) << weapon;
  }
}

TEST_F(AnimationContentTest, TheHealingGunPlaysItsHealOnPlay) {
  const auto controller = Load("animation/controllers/first_person/healing_gun.json");
  ASSERT_TRUE(controller);
  AnimationPlayer player(controller);
  player.SetTrigger("Play");
  Run(player, 30);
  EXPECT_EQ(player.currentStateName(), "Heal");
  // By now 110 frames, about 1.8 s, have passed since the trigger, enough for the heal to finish
  // by itself.
  Run(player, 80);
  EXPECT_EQ(player.currentStateName(), "Idle");
}

TEST_F(AnimationContentTest, RobotGunsAimWithinTwoDegreesWhileWalking) {
  struct Case {
    const char* controller;
    const char* chain;
    std::vector<glm::vec3> targets;  // model space, within the chain's reach
  };
  const std::vector<Case> cases = {
      {"animation/controllers/squad_robot.json",
       "weapon",
       {{0, 1.5f, 10}, {4, 1.7f, 8}, {-3, 0.5f, 6}, {1, 3, 9}, {-6, 1.4f, 12}}},
      {"animation/controllers/heavy_robot.json", "gun_right", {{0, 1.6f, 12}, {5, 1, 10}, {-2, 2.5f, 8}, {3, 0, 6}}},
      {"animation/controllers/heavy_robot.json", "gun_left", {{0, 1.6f, 12}, {-5, 1, 10}, {2, 2.5f, 8}}},
  };
  for (const Case& c : cases) {
    const auto controller = Load(c.controller);
    ASSERT_TRUE(controller);
    const AimChain* chain = controller->model->FindAimChain(c.chain);
    ASSERT_NE(chain, nullptr) << c.chain;
    AnimationPlayer player(controller);
    player.SetFloat("Speed", 3.0f);  // the squad robot walks; the heavy robot ignores it...
    player.SetBool("Walk", true);    // ...and walks on its own parameter (each warns once)
    AimSolver solver(*controller->model, *chain);
    // Sized to the model's bone count, because Evaluate and Solve work on one entry per bone.
    std::vector<BonePose> pose(controller->model->bones.size());
    for (const glm::vec3& target : c.targets) {
      // Moving on 17 frames, about 0.28 s, between targets samples the walk at different phases
      // instead of one fixed pose.
      Run(player, 17);
      // Solve changes the pose in place, so the animated pose is written afresh for each target;
      // otherwise one aim would start from the bends of the last.
      player.Evaluate(pose);
      EXPECT_LT(solver.Solve(pose, target, 1.0f), 2.0f)
          << c.controller << " " << c.chain << " at " << target.x << "," << target.y << "," << target.z;
    }
  }
}

}  // namespace
}  // namespace engine
