// The animator and aim components on scene objects in a headless world: bones as child objects,
// root motion delivered once per frame, events by method name, aim after animation.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "TestContent.h"
#include "engine/animation/BodyAim.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorDriver.h"
#include "engine/animation/PoseMath.h"
#include "engine/animation/RegisterAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// One list shared by all components, so the order of their callbacks can be read from it. It
// outlives a single test, which is why the fixture clears it.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Takes the root motion itself and notes where in the frame it arrives.
class MotionTaker : public Component {
 public:
  int reports = 0;
  Vec3 moved{0.0f};
  float turnedRadians = 0.0f;

  // Answering true makes the animator hand over its root motion instead of moving the object
  // itself.
  bool HandlesRootMotion() const override { return true; }
  void OnRootMotion() override {
    // Looks for the animator on its own object and uses it unchecked, so this component must sit
    // beside an Animator.
    const Animator* a = GetComponent<Animator>();
    ++reports;
    moved += a->deltaPosition();
    // angularVelocity is in degrees per second, so it is converted and scaled by the frame time to
    // give this frame's yaw.
    turnedRadians += glm::radians(a->angularVelocity().y) * a->deltaTime();
    Journal().push_back("RootMotion");
  }
  void OnUpdate() override { Journal().push_back("Update"); }
  void OnLateUpdate() override { Journal().push_back("LateUpdate"); }
};

// Receives animation events by name.
class EventCounter : public Component {
 public:
  int steps = 0;
  int bangs = 0;
  void Step() { ++steps; }
  void Bang() { ++bangs; }
  // Events find their method by these strings, so they must match the names written in the clips,
  // whatever the C++ methods are called.
  static void Register(TypeRegistry& r) {
    r.Component<EventCounter>("EventCounter").Method("Step", &EventCounter::Step).Method("Bang", &EventCounter::Bang);
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  // The component types are registered before any object is made, and the scene exists before the
  // tests create objects in it.
  AnimatorTest() {
    SetConsoleLogging(false);
    RegisterAnimationTypes(registry_);
    EventCounter::Register(registry_);
    registry_.Component<MotionTaker>("MotionTaker");
    world_.CreateScene("Test", 1);
    Journal().clear();
  }
  // Console logging is a global switch, so it is turned back on for whatever test runs next.
  ~AnimatorTest() override { SetConsoleLogging(true); }

  // An active object with an animator playing `controller`.
  Animator& Spawn(const std::string& name, const std::string& controller = "rig/controller.json") {
    GameObject& object = world_.CreateObject(name);
    // An active object would start its animator before the controller path is set. Activating it
    // afterwards loads the controller at once, so loaded() can be checked without running a frame.
    object.SetActive(false);  // configure before creation
    Animator& animator = object.AddComponent<Animator>();
    animator.controller = controller;
    object.SetActive(true);
    return animator;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_.Tick(1.0 / 60.0);
  }

  // The order matters: the world refers to the registry, and the system to the world and the
  // content reader. Destruction runs in reverse, so the system goes before the world it works on.
  TypeRegistry registry_;
  World world_{registry_};
  test::MemoryContent content_ = test::RigContent();
  // No test steps the system directly; constructing it with the world is enough for Tick to drive
  // the animators.
  AnimationSystem system_{world_, content_.Reader()};
};

TEST_F(AnimatorTest, TheModelBecomesBoneObjectsInTheirRestPose) {
  Animator& animator = Spawn("Rig");
  ASSERT_TRUE(animator.loaded());
  Transform* gun = animator.FindBone("Gun");
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(animator.transform().Find("Root/Hips/Spine/Arm/Gun"), gun);
  // The object stands at the origin without rotation, so the bone's world position equals its
  // position in the model.
  EXPECT_NEAR(glm::distance(gun->position(), Vec3(0.3f, 1.6f, 0.5f)), 0.0f, 1e-5f);
  // Root, Hips, Spine, Arm and Gun on the path above, plus Head.
  EXPECT_EQ(animator.boneCount(), 6);
}

TEST_F(AnimatorTest, WithoutAHandlerTheAnimatorMovesItsObjectByTheRootMotion) {
  Animator& animator = Spawn("Rig");
  animator.SetFloat("Speed", 2.0f);  // the forward walk: 2 units per second
  Frames(60);
  // One frame moves 2/60, about 0.033 units, more than the tolerance, so a skipped or doubled
  // frame would show.
  EXPECT_NEAR(animator.transform().position().z, 2.0f, 0.02f);
  EXPECT_NEAR(animator.transform().position().x, 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, AHandlerGetsTheRootMotionOnceAFrameBetweenUpdateAndLateUpdateAndNothingIsApplied) {
  Animator& animator = Spawn("Rig");
  MotionTaker& taker = animator.gameObject().AddComponent<MotionTaker>();
  // The walk goes along the body's own +z, which this quarter turn maps to world +x; the motion
  // must therefore arrive in x and not in z.
  animator.transform().SetRotation(AngleAxis(90.0f, kUp));  // facing +x: motion is reported in world space
  animator.SetFloat("Speed", 2.0f);
  Frames(1);  // the taker starts
  // Drops what the starting frame recorded, so the journal begins with a whole frame and the
  // report count matches the frames run below.
  Journal().clear();
  taker.reports = 0;
  taker.moved = Vec3(0.0f);
  Frames(60);
  EXPECT_EQ(taker.reports, 60);
  EXPECT_NEAR(taker.moved.x, 2.0f, 0.02f);
  EXPECT_NEAR(taker.moved.z, 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(animator.transform().position()), 0.0f, 1e-6f);  // the engine applied none
  ASSERT_GE(Journal().size(), 3u);
  EXPECT_EQ(Journal()[0], "Update");
  EXPECT_EQ(Journal()[1], "RootMotion");
  EXPECT_EQ(Journal()[2], "LateUpdate");
}

TEST_F(AnimatorTest, AnimationEventsCallMethodsByNameOnTheObjectsComponents) {
  Animator& animator = Spawn("Rig");
  EventCounter& counter = animator.gameObject().AddComponent<EventCounter>();
  animator.SetFloat("Speed", 2.0f);  // forward walk: "Step" at the start of every 1 s cycle
  Frames(150);
  EXPECT_EQ(counter.steps, 3);  // at 0 s, 1 s, 2 s
  animator.SetBool("Armed", true);
  animator.SetTrigger("Fire");  // the shot: "Bang" at 0.2 s
  // 40 frames are 0.67 s, past the end of the 0.5 s shot. The trigger was consumed on entry, so no
  // second shot follows.
  Frames(40);
  EXPECT_EQ(counter.bangs, 1);
}

TEST_F(AnimatorTest, AnEventWithoutAReceiverLogsAnErrorNamingMethodAndObject) {
  Animator& animator = Spawn("Lonely");
  animator.SetFloat("Speed", 2.0f);
  LogCapture log;
  // The event at time 0 fires as soon as the animator runs, so two frames suffice and the next
  // step is still a second away.
  Frames(2);
  EXPECT_EQ(log.Count("message 'Step' has no receiver on object 'Lonely'"), 1);
}

TEST_F(AnimatorTest, WithEventsNotNeedingAReceiverAnUnreceivedEventIsDroppedQuietly) {
  GameObject& object = world_.CreateObject("Prop");
  object.SetActive(false);
  Animator& animator = object.AddComponent<Animator>();
  animator.controller = "rig/controller.json";
  // Set while the object is inactive, like the controller path, so it holds from the first event
  // on.
  animator.eventsNeedReceiver = false;
  object.SetActive(true);
  animator.SetFloat("Speed", 2.0f);
  LogCapture log;
  // 70 frames are 1.17 s and so cover the steps at 0 s and 1 s.
  Frames(70);  // two "Step" events
  EXPECT_FALSE(log.Contains("Step"));
  EventCounter& counter = object.AddComponent<EventCounter>();
  // This runs on to 130 frames, 2.17 s, and crosses just the step at 2 s.
  Frames(60);
  EXPECT_EQ(counter.steps, 1) << "a receiver still gets them";
}

// A driver keyed to walk up to speed, fire every cycle and stand again.
AnimatorKey Key(float time, const char* parameter, AnimatorKeyKind kind, float value = 0.0f, bool ramp = false) {
  AnimatorKey key;
  key.time = time;
  key.parameter = parameter;
  key.kind = kind;
  key.value = value;
  key.ramp = ramp;
  // Bool keys pass their state through the value, so 1 means true. Trigger keys leave it at 0 and
  // still fire.
  key.on = value != 0.0f;
  return key;
}

TEST_F(AnimatorTest, ADriverSetsFloatsByStepsAndRampsAndHoldsOutsideItsKeys) {
  Animator& animator = Spawn("Walker");
  AnimatorDriver& driver = animator.gameObject().AddComponent<AnimatorDriver>();
  // The ramp flag belongs to the key being approached: Speed climbs from 0.5 at 0.5 s to 2 at 1.5
  // s, whereas the key at 2 s has no ramp and takes effect as a jump.
  driver.keys = {Key(2.0f, "Speed", AnimatorKeyKind::Float, 0.0f),  // any order
                 Key(0.5f, "Speed", AnimatorKeyKind::Float, 0.5f),
                 Key(1.5f, "Speed", AnimatorKeyKind::Float, 2.0f, true),
                 Key(0.0f, "WalkAngle", AnimatorKeyKind::Float, 90.0f)};
  struct Probe {
    int frames;  // frames of 1/60 s run so far: the first is at time 0
    float speed;
  };
  // The first frame runs at time 0, so after 60 frames the driver stands at 59/60 s and the ramp
  // gives 0.5 + 1.5 * 0.483, about 1.225.
  const auto at = [](int frames) { return static_cast<float>(frames - 1) / 60.0f; };
  int run = 0;
  for (const Probe& p : {Probe{1, 0.5f},                                              // before Speed's first key
                         Probe{30, 0.5f}, Probe{60, 0.5f + 1.5f * (at(60) - 0.5f)},   // ramping to the 1.5 s key
                         Probe{90, 0.5f + 1.5f * (at(90) - 0.5f)}, Probe{125, 0.0f},  // the 2 s key jumps
                         Probe{300, 0.0f}}) {                                         // after the last key
    // Probe counts are totals since the start, so just the difference is run; the probes must stay
    // in ascending order.
    Frames(p.frames - run);
    run = p.frames;
    EXPECT_NEAR(animator.GetFloat("Speed"), p.speed, 1e-3f) << "after " << p.frames << " frames";
  }
  EXPECT_EQ(animator.GetFloat("WalkAngle"), 90.0f);
}

TEST_F(AnimatorTest, ADriverFiresBoolsAndTriggersOncePerCycleIncludingTimeZero) {
  Animator& animator = Spawn("Rig");
  EventCounter& counter = animator.gameObject().AddComponent<EventCounter>();
  AnimatorDriver& driver = animator.gameObject().AddComponent<AnimatorDriver>();
  driver.cycle = 1.0f;
  driver.keys = {Key(0.0f, "Armed", AnimatorKeyKind::Bool, 1.0f), Key(0.25f, "Fire", AnimatorKeyKind::Trigger)};
  Frames(1);
  EXPECT_TRUE(animator.GetBool("Armed")) << "a key at time 0 is set in the first frame";
  // Cleared by hand so that finding it set again proves the driver wrote it a second time.
  animator.SetBool("Armed", false);
  // 66 frames in total put the driver at 65/60 s, just inside the second cycle.
  Frames(65);
  EXPECT_TRUE(animator.GetBool("Armed")) << "and again at the start of the next cycle";
  Frames(114);  // 180 frames: 179 / 60 s since the first
  // Two whole cycles are taken off 2.983 s, which leaves 0.983 s.
  EXPECT_NEAR(driver.cycleTime(), 179.0f / 60.0f - 2.0f, 1e-3f);
  // Clearing Armed above delays the first shot: the Fire set at 0.25 s stays pending until Armed
  // returns at 1 s.
  EXPECT_EQ(counter.bangs, 3) << "the shot is fired once a cycle (its event at 0.2 s into it)";
}

TEST_F(AnimatorTest, ADriverWithoutAnAnimatorLogsOnce) {
  GameObject& object = world_.CreateObject("Empty");
  object.AddComponent<AnimatorDriver>().keys = {Key(0.0f, "Speed", AnimatorKeyKind::Float, 1.0f)};
  LogCapture log;
  // Several frames are run to show that the message is not repeated each frame.
  Frames(5);
  EXPECT_EQ(log.Count("AnimatorDriver on 'Empty': no animator to drive"), 1);
}

TEST_F(AnimatorTest, AimBendsTheChainAfterAnimationSoTheGunBonePointsAtTheTarget) {
  Animator& animator = Spawn("Rig");
  GameObject& targetObject = world_.CreateObject("Target");
  targetObject.transform().SetPosition(Vec3(4.0f, 2.5f, 6.0f));
  GameObject& body = animator.gameObject();
  // The aim component is set up while the body is inactive, so it starts with its chains and fade
  // speed in place.
  body.SetActive(false);
  BodyAim& aim = body.AddComponent<BodyAim>();
  aim.chains = {"gun"};
  // A fade speed of 0 means no fading: the weight is full while there is a target and drops to 0
  // once it is cleared.
  aim.fadeSpeed = 0.0f;
  body.SetActive(true);
  aim.target.Reset(&targetObject.transform());
  animator.SetFloat("Speed", 1.0f);  // the body walks (and its spine sways) while aiming
  Frames(20);
  const Transform* gun = animator.FindBone("Gun");
  ASSERT_NE(gun, nullptr);
  // Both the position and the direction are read from the bone object after the frame, so this
  // also shows that the aim is not overwritten by the animation.
  EXPECT_LT(AngleBetweenDegrees(gun->forward(), targetObject.transform().position() - gun->position()), 2.0f);
  EXPECT_FLOAT_EQ(aim.appliedWeight(), 1.0f);

  aim.target.Reset();  // clearing the slot lets the animation have the chain back
  Frames(2);
  EXPECT_FLOAT_EQ(aim.appliedWeight(), 0.0f);
  // From the resting gun the target lies about 35 degrees off, so 20 leaves room for the walk and
  // its sway.
  EXPECT_GT(AngleBetweenDegrees(gun->forward(), targetObject.transform().position() - gun->position()), 20.0f);
}

TEST_F(AnimatorTest, AimFadesInAtItsFadeSpeed) {
  Animator& animator = Spawn("Rig");
  GameObject& body = animator.gameObject();
  body.SetActive(false);
  BodyAim& aim = body.AddComponent<BodyAim>();
  aim.fadeSpeed = 2.0f;  // full weight after 0.5 s
  body.SetActive(true);
  GameObject& targetObject = world_.CreateObject("Target");
  targetObject.transform().SetPosition(Vec3(0.0f, 1.6f, 10.0f));
  aim.target.Reset(&targetObject.transform());
  // 15 frames are 0.25 s, and at 2 per second the weight reaches 0.5.
  Frames(15);
  EXPECT_NEAR(aim.appliedWeight(), 0.5f, 0.02f);
  // After 0.75 s the unclamped value would be 1.5, so this also checks that the weight stops at 1.
  Frames(30);
  EXPECT_FLOAT_EQ(aim.appliedWeight(), 1.0f);
}

TEST_F(AnimatorTest, ASpawnedCopyUsesTheCopiedBoneObjectsInsteadOfMakingMore) {
  Animator& original = Spawn("Rig");
  // Spawning copies the child objects too, so the new animator finds a full set of bones already
  // under its object.
  GameObject* copy = world_.Spawn(original.gameObject());
  ASSERT_NE(copy, nullptr);
  const Animator* animator = copy->GetComponent<Animator>();
  ASSERT_TRUE(animator && animator->loaded());
  EXPECT_EQ(copy->children().size(), 1u);  // one "Root" bone object, the copied one
  EXPECT_EQ(animator->FindBone("Gun"), copy->transform().Find("Root/Hips/Spine/Arm/Gun"));
  // Each animator must hold its own bones, or the copy would pose the original's.
  EXPECT_NE(animator->FindBone("Gun"), original.FindBone("Gun"));
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPoseAndPosition) {
  Animator& animator = Spawn("Rig");
  animator.SetFloat("Speed", 2.0f);
  Frames(30);
  const Vec3 at = animator.transform().position();
  animator.SetEnabled(false);
  Frames(30);
  EXPECT_EQ(animator.transform().position(), at);
  // A disabled animator also leaves the system's count, not just its pose updates.
  EXPECT_EQ(system_.animatorCount(), 0);
  animator.SetEnabled(true);
  Frames(30);
  // Half a second at 2 units per second adds 1 unit. Speed was not set again, so the parameter has
  // survived the pause.
  EXPECT_GT(animator.transform().position().z, at.z + 0.9f);
}

TEST_F(AnimatorTest, ABadControllerPathIsReportedOnceAndTheAnimatorStaysInert) {
  // Capturing starts before Spawn, because activating the object already tries the load and logs
  // its failure.
  LogCapture log;
  Animator& animator = Spawn("Broken", "rig/missing.json");
  EXPECT_FALSE(animator.loaded());
  EXPECT_TRUE(log.Contains("cannot load controller 'rig/missing.json'"));
  animator.SetFloat("Speed", 1.0f);
  // Written twice on purpose: the missing controller may be reported once, not on each call.
  animator.SetFloat("Speed", 1.0f);
  Frames(3);
  EXPECT_EQ(log.Count("has no controller"), 1);
  EXPECT_EQ(animator.transform().position(), Vec3(0.0f));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The game's robots on scene objects, moved only by their animations' root motion.
class RobotShowcaseTest : public ::testing::Test {
 protected:
  RobotShowcaseTest() {
    SetConsoleLogging(false);
    RegisterAnimationTypes(registry_);
    EventCounter::Register(registry_);
    world_.CreateScene("Showcase", 1);
  }
  ~RobotShowcaseTest() override { SetConsoleLogging(true); }

  Animator& Robot(const std::string& controller) {
    GameObject& object = world_.CreateObject("Robot");
    // Same order as in the fixture above: the controller path has to be in place before the object
    // becomes active.
    object.SetActive(false);
    Animator& animator = object.AddComponent<Animator>();
    animator.controller = controller;
    object.SetActive(true);
    EXPECT_TRUE(animator.loaded());
    return animator;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_.Tick(1.0 / 60.0);
  }
  // Degrees from +z toward +x, so a right turn counts up. The value jumps from 180 to -180, and
  // code that adds up turns has to unwrap it.
  static float Heading(const Transform& t) {
    const Vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }

  TypeRegistry registry_;
  World world_{registry_};
  AnimationSystem system_{world_, std::filesystem::path(test::ContentDir())};
};

TEST_F(RobotShowcaseTest, ASquadRobotWalkingWhileTurningWalksACircleBackToItsStart) {
  Animator& robot = Robot("animation/controllers/squad_robot.json");
  robot.SetFloat("Speed", 3.0f);
  robot.SetFloat("Turn", 30.0f);
  Frames(1);
  const Vec3 start = robot.transform().position();
  float turned = 0.0f, path = 0.0f, farthest = 0.0f;
  Vec3 last = start;
  float heading = Heading(robot.transform());
  // The frame limit, one minute, ends the loop if the robot fails to turn. At 30 degrees per
  // second the circle takes about 12 s.
  for (int frame = 0; frame < 60 * 60 && turned < 360.0f; ++frame) {
    Frames(1);
    const float now = Heading(robot.transform());
    // Unwraps the jump at half a turn: going from 179 to -179 counts as 2 degrees, not -358.
    turned += std::remainder(now - heading, 360.0f);
    heading = now;
    path += glm::distance(robot.transform().position(), last);
    last = robot.transform().position();
    farthest = std::max(farthest, glm::distance(last, start));
  }
  ASSERT_GE(turned, 360.0f);  // it turned right (positive) all the way round
  // Rules out a robot that merely spins on its starting point, which would pass the closing check
  // too.
  EXPECT_GT(farthest, 2.0f);
  // The allowed gap scales with the distance walked: 12 s at speed 3 is a path of about 36 units,
  // so roughly 1 unit.
  EXPECT_LT(glm::distance(last, start), 0.03f * path);
  EXPECT_NEAR(last.y, start.y, 1e-4f);
}

TEST_F(RobotShowcaseTest, ASquadRobotStrafesWithoutTurningAndTurnsOnTheSpotWithoutMoving) {
  Animator& robot = Robot("animation/controllers/squad_robot.json");
  robot.SetFloat("Speed", 3.0f);
  robot.SetFloat("WalkAngle", 90.0f);
  Frames(120);
  // Two seconds at speed 3 sideways give 6 units along +x, while the heading below stays at zero.
  EXPECT_NEAR(robot.transform().position().x, 6.0f, 0.1f);
  EXPECT_NEAR(robot.transform().position().z, 0.0f, 0.02f);
  EXPECT_NEAR(Heading(robot.transform()), 0.0f, 0.01f);

  // WalkAngle is left at 90; with Speed at 0 it must not move the robot.
  robot.SetFloat("Speed", 0.0f);
  robot.SetFloat("Turn", -90.0f);
  const Vec3 at = robot.transform().position();
  Frames(60);
  EXPECT_NEAR(Heading(robot.transform()), -90.0f, 1.0f);
  EXPECT_NEAR(glm::distance(robot.transform().position(), at), 0.0f, 1e-3f);
}

TEST_F(RobotShowcaseTest, ASquadRobotThrowsAndGoesBackToWalking) {
  Animator& robot = Robot("animation/controllers/squad_robot.json");
  robot.SetTrigger("Grenade");
  Frames(2);
  ASSERT_NE(robot.player(), nullptr);
  EXPECT_EQ(robot.player()->currentStateName(), "Throw");
  // With the two frames above this makes about 2 s, longer than the 1.6 s throw.
  Frames(120);
  EXPECT_EQ(robot.player()->currentStateName(), "Locomotion");
}

TEST_F(RobotShowcaseTest, TheHeavyRobotStepsOnEveryFootfallWhileItWalks) {
  Animator& robot = Robot("animation/controllers/heavy_robot.json");
  // Attached before Walk is set, so a step fired during the fade would be counted as well.
  EventCounter& steps = robot.gameObject().AddComponent<EventCounter>();
  robot.SetBool("Walk", true);
  Frames(18 + 192);  // the fade in, then two cycles of 1.6 s
  EXPECT_EQ(steps.steps, 4);
  // The two full cycles alone cover 1.6 * 3.2 = 5.12 units.
  EXPECT_GT(robot.transform().position().z, 5.0f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A controller whose one clip turns the body right at 90 degrees per second.
void AddSpin(test::MemoryContent& content) {
  // The clip keys no bones; the turn comes from the root's rotation rate alone. Both entries have
  // to be added before the controller is loaded, since it names the clip by this path.
  content.files["rig/spin.json"] = R"({"name": "spin", "duration": 1, "loop": true,
    "root": {"rotation": {"rate": [0, 90, 0]}}})";
  content.files["rig/spin_controller.json"] = R"({"name": "spin", "model": "rig/model.json",
    "parameters": [], "states": [{"name": "Spin", "motion": {"clip": "rig/spin.json"}}]})";
}

TEST(AnimatorTurning, AngularVelocityIsInDegreesAndTheTurnIsTheSameAtEveryFrameRate) {
  for (const int fps : {30, 60, 120}) {
    SCOPED_TRACE(fps);
    SetConsoleLogging(false);
    TypeRegistry registry;
    RegisterAnimationTypes(registry);
    registry.Component<MotionTaker>("MotionTaker");
    // A new world and system for each frame rate, so that no rotation or clock carries over
    // between the runs.
    World world{registry};
    world.CreateScene("Test", 1);
    test::MemoryContent content = test::RigContent();
    AddSpin(content);
    AnimationSystem system{world, content.Reader()};
    GameObject& object = world.CreateObject("Spinner");
    object.SetActive(false);
    object.AddComponent<Animator>().controller = "rig/spin_controller.json";
    object.SetActive(true);
    Animator& animator = *object.GetComponent<Animator>();
    ASSERT_TRUE(animator.loaded());
    // The rates are even, so the integer division is exact: 45, 90 and 180 ticks, each worth 1.5
    // s.
    for (int i = 0; i < fps * 3 / 2; ++i) world.Tick(1.0 / fps);  // 1.5 s: a quarter turn past 90
    EXPECT_NEAR(animator.angularVelocity().y, 90.0f, 0.01f) << "degrees per second";
    EXPECT_NEAR(animator.angularVelocity().x, 0.0f, 1e-4f);
    const Vec3 forward = object.transform().forward();
    // 1.5 s at 90 degrees per second is 135, positive because a right turn about the up axis
    // counts upward.
    EXPECT_NEAR(SignedAngle(kForward, forward, kUp), 135.0f, 0.1f);
    const Quat step = animator.deltaRotation();
    // deltaRotation covers one frame, so its angle shrinks with the rate: 3 degrees at 30 fps,
    // 0.75 at 120.
    EXPECT_NEAR(glm::degrees(glm::angle(step)), 90.0f / fps, 0.01f);
    SetConsoleLogging(true);
  }
}

}  // namespace
}  // namespace engine
