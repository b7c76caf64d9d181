/*
 * Drives the input system with scripted events and checks what player 0 reads for each action, in
 * the fixed-step loop and in the frame loop. A test builds a harness from a JSON action map, then
 * hands it a step count and a list of events per frame. Reads made in the callback are the fixed
 * loop's view, reads made after Frame returns are the frame's view. The two loops consume presses
 * and relative motion independently, so several tests collect two results. The custom controller
 * tests write their values from the source update signal, which fires before the actions are
 * evaluated.
 */
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "InputHarness.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

const char* kOneKeyMap = R"({"actions": [
  {"name": "Jump", "shortPressTime": 0.25, "longPressTime": 0.49, "bindings": [{"key": "Space"}]}
]})";

InputEvent Down() { return InputEvent::KeyEvent(SDL_SCANCODE_SPACE, true); }
InputEvent Up() { return InputEvent::KeyEvent(SDL_SCANCODE_SPACE, false); }

struct FrameScript {
  int steps;
  std::vector<InputEvent> events;
};

// The two strings may differ in length: fixedSteps has one character per step summed over all
// frames, frameLoop one per frame. The characters are p pressed, h held, r released and - idle.
struct EdgeCase {
  const char* name;
  std::vector<FrameScript> frames;
  const char* fixedSteps;  // EdgeChar per fixed step
  const char* frameLoop;   // EdgeChar per frame
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class EdgeTracking : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeTracking, eachLoopSeesEveryPressAndReleaseExactlyOnce) {
  const EdgeCase& c = GetParam();
  InputHarness h(kOneKeyMap);
  std::string fixed, frame;
  for (const FrameScript& f : c.frames) {
    // The callback runs once per fixed step, so a frame with 0 steps adds nothing to fixed, while
    // the read after Frame adds one character to frame regardless.
    h.Frame(f.steps, f.events, [&] { fixed += EdgeChar(h.Player().Reads("Jump")); });
    frame += EdgeChar(h.Player().Reads("Jump"));
  }
  EXPECT_EQ(fixed, c.fixedSteps) << c.name;
  EXPECT_EQ(frame, c.frameLoop) << c.name;
}

// With two steps per frame the press reads p then h, the next frame hh, the release r then -, and
// the last frame --, which gives phhhr---. A tap whose down and up arrive together is spread over
// two updates of each loop, p and then r, so neither edge is lost. If its frame has no steps, the
// fixed loop starts on it at the next step.
INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeTracking,
    ::testing::Values(EdgeCase{"one step per frame", {{1, {Down()}}, {1, {}}, {1, {Up()}}, {1, {}}}, "phr-", "phr-"},
                      EdgeCase{"press in a frame without steps waits for the next step",
                               {{0, {Down()}}, {1, {}}, {1, {Up()}}, {1, {}}},
                               "pr-",
                               "phr-"},
                      EdgeCase{"release in a frame without steps waits for the next step",
                               {{1, {Down()}}, {0, {Up()}}, {1, {}}},
                               "pr",
                               "pr-"},
                      EdgeCase{"two steps in a frame see the press in the first only",
                               {{2, {Down()}}, {2, {}}, {2, {Up()}}, {2, {}}},
                               "phhhr---",
                               "phr-"},
                      EdgeCase{"a tap inside one frame is held for one step and one frame",
                               {{1, {Down(), Up()}}, {1, {}}, {1, {}}},
                               "pr-",
                               "pr-"},
                      EdgeCase{"a tap in a frame without steps reaches the next step",
                               {{0, {Down(), Up()}}, {1, {}}, {1, {}}},
                               "pr",
                               "pr-"},
                      EdgeCase{"a tap in a frame with two steps is held for the first step",
                               {{2, {Down(), Up()}}, {1, {}}},
                               "pr-",
                               "pr"}),
    [](const auto& testCase) { return "case" + std::to_string(testCase.index); });

struct PressLength {
  int heldSteps;      // fixed steps between the press and the release
  int shortReleases;  // expected steps with ShortPressReleased
  int longBegins;     // expected steps with LongPressBegan
  int longBeginStep;  // steps after the press at which the long press begins (-1 none)
};

void PrintTo(const PressLength& c, std::ostream* os) { *os << "held " << c.heldSteps << " steps"; }

class PressDuration : public ::testing::TestWithParam<PressLength> {};

// The press is step 0 and the release is step heldSteps. 12 steps are 0.24 s, a short press; 13
// are 0.26 s, too long for short and too brief for long. With 25 the key is already up on step 25,
// the first step past 0.49 s; with 26 it is still down there (0.50 s), so the long press begins at
// 25.
TEST_P(PressDuration, shortAndLongPressesFollowTheActionTimes) {
  const PressLength c = GetParam();
  InputHarness h(kOneKeyMap);
  int shortCount = 0, longCount = 0, longAt = -1, step = 0;
  auto count = [&] {
    const ActionReads& r = h.Player().Reads("Jump");
    shortCount += r.shortPressReleased ? 1 : 0;
    if (r.longPressBegan) {
      ++longCount;
      longAt = step;
    }
    ++step;
  };
  h.Frame(1, {Down()}, count);
  // Starts at 1 because the press frame already counts as a held step; for heldSteps 1 the release
  // follows at once.
  for (int i = 1; i < c.heldSteps; ++i) h.Frame(1, {}, count);
  h.Frame(1, {Up()}, count);
  // Idle for another 0.8 s, so a press reported late or twice would still be counted.
  for (int i = 0; i < 40; ++i) h.Frame(1, {}, count);
  EXPECT_EQ(shortCount, c.shortReleases) << "held " << c.heldSteps;
  EXPECT_EQ(longCount, c.longBegins) << "held " << c.heldSteps;
  EXPECT_EQ(longAt, c.longBeginStep) << "held " << c.heldSteps;
}

// 0.02 s steps, short press up to 0.25 s, long press from 0.49 s (off the step grid).
INSTANTIATE_TEST_SUITE_P(Cases, PressDuration,
                         ::testing::Values(PressLength{1, 1, 0, -1}, PressLength{12, 1, 0, -1},
                                           PressLength{13, 0, 0, -1}, PressLength{25, 0, 0, -1},
                                           PressLength{26, 0, 1, 25}, PressLength{60, 0, 1, 25}));

// The key stays down for 1.2 s, far past 0.49 s. A flag that stayed set while the key is held
// would push either count above 1.
TEST(InputPlayer, aLongPressBeginsOnceInEachLoop) {
  InputHarness h(kOneKeyMap);
  int fixedLong = 0, frameLong = 0;
  h.Frame(1, {Down()});
  for (int i = 0; i < 60; ++i) {
    h.Frame(1, {}, [&] { fixedLong += h.Player().LongPressBegan("Jump") ? 1 : 0; });
    frameLong += h.Player().LongPressBegan("Jump") ? 1 : 0;
  }
  EXPECT_EQ(fixedLong, 1);
  EXPECT_EQ(frameLong, 1);
}

const char* kAxisMap = R"({"actions": [
  {"name": "Plain", "bindings": [{"gamepadAxis": "leftx"}]},
  {"name": "Shaped", "bindings": [{"gamepadAxis": "leftx", "deadZone": 0.2, "curve": "quadratic", "sensitivity": 0.5}]},
  {"name": "Inverted", "bindings": [{"gamepadAxis": "leftx", "invert": true, "deadZone": 0.2}]},
  {"name": "Trigger", "bindings": [{"gamepadAxis": "righttrigger", "threshold": 0.4}]}
]})";

struct AxisCase {
  float stick;
  float plainRaw;
  float shapedRaw;
  float shapedProcessed;
  float invertedRaw;
};

void PrintTo(const AxisCase& c, std::ostream* os) { *os << "stick " << c.stick; }

class AxisProcessing : public ::testing::TestWithParam<AxisCase> {};

// Stick 0.6 with dead zone 0.2 is rescaled to (0.6 - 0.2) / (1 - 0.2) = 0.5, the raw read. The
// curve squares it to 0.25 and the sensitivity halves it to 0.125. The sign survives the square,
// 0.1 falls inside the dead zone and reads 0, and inversion already shows in the raw value.
TEST_P(AxisProcessing, deadZoneCurveSensitivityAndInvertShapeTheReads) {
  const AxisCase c = GetParam();
  InputHarness h(kAxisMap);
  h.Frame(1, {InputEvent::GamepadConnectedEvent(0, true),
              InputEvent::GamepadAxisEvent(0, SDL_CONTROLLER_AXIS_LEFTX, c.stick)});
  InputPlayer& p = h.Player();
  EXPECT_FLOAT_EQ(p.AxisRaw("Plain"), c.plainRaw);
  EXPECT_FLOAT_EQ(p.Axis("Plain"), c.plainRaw);
  EXPECT_NEAR(p.AxisRaw("Shaped"), c.shapedRaw, 1e-6);
  EXPECT_NEAR(p.Axis("Shaped"), c.shapedProcessed, 1e-6);
  EXPECT_NEAR(p.AxisRaw("Inverted"), c.invertedRaw, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AxisProcessing,
    ::testing::Values(AxisCase{0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, AxisCase{0.1f, 0.1f, 0.0f, 0.0f, 0.0f},
                      AxisCase{0.6f, 0.6f, 0.5f, 0.125f, -0.5f}, AxisCase{-0.6f, -0.6f, -0.5f, -0.125f, 0.5f},
                      AxisCase{1.0f, 1.0f, 1.0f, 0.5f, -1.0f}, AxisCase{-1.0f, -1.0f, -1.0f, -0.5f, 1.0f}));

// The threshold is inclusive: 0.39 is not held, 0.4 is a press. Unplugging the pad releases the
// action without any axis event back to 0.
TEST(InputPlayer, anAnalogTriggerIsHeldFromItsThreshold) {
  InputHarness h(kAxisMap);
  h.Frame(1, {InputEvent::GamepadConnectedEvent(0, true),
              InputEvent::GamepadAxisEvent(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.39f)});
  EXPECT_FALSE(h.Player().Held("Trigger"));
  h.Frame(1, {InputEvent::GamepadAxisEvent(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f)});
  EXPECT_TRUE(h.Player().Pressed("Trigger"));
  h.Frame(1, {InputEvent::GamepadConnectedEvent(0, false)});
  EXPECT_TRUE(h.Player().Released("Trigger"));
}

// The largest magnitude wins and keeps its sign, so 0.3 and -0.7 read as -0.7. Pad 3 never
// connected, so its 1.0 is ignored. When pad 1 leaves, the 0.3 still held by pad 0 shows again
// without a new event.
TEST(InputPlayer, theStrongestBindingWinsAndDisconnectedPadsReadZero) {
  InputHarness h(kAxisMap);
  h.Frame(1, {InputEvent::GamepadConnectedEvent(0, true), InputEvent::GamepadConnectedEvent(1, true),
              InputEvent::GamepadAxisEvent(0, SDL_CONTROLLER_AXIS_LEFTX, 0.3f),
              InputEvent::GamepadAxisEvent(1, SDL_CONTROLLER_AXIS_LEFTX, -0.7f),
              InputEvent::GamepadAxisEvent(3, SDL_CONTROLLER_AXIS_LEFTX, 1.0f)});
  EXPECT_FLOAT_EQ(h.Player().AxisRaw("Plain"), -0.7f);
  h.Frame(1, {InputEvent::GamepadConnectedEvent(1, false)});
  EXPECT_FLOAT_EQ(h.Player().AxisRaw("Plain"), 0.3f);
}

const char* kMouseMap = R"({"actions": [
  {"name": "Look", "bindings": [{"mouseAxis": "x", "sensitivity": 0.5}]},
  {"name": "Zoom", "bindings": [{"mouseAxis": "wheelY"}]}
]})";

// The first step of a frame uses up the motion, so two steps read 10 and 0. The 4 from the frame
// without steps waits for the fixed loop, whose next step reads 4 + 1 = 5, while the frame loop
// reads 4 and 1 separately.
TEST(InputPlayer, relativeMotionIsCountedOnceInEachLoop) {
  InputHarness h(kMouseMap);
  std::vector<float> steps;
  auto record = [&] { steps.push_back(h.Player().AxisRaw("Look")); };
  h.Frame(2, {InputEvent::MouseMotionEvent(0, 0, 10.0f, 0.0f)}, record);
  EXPECT_FLOAT_EQ(h.Player().AxisRaw("Look"), 10.0f);
  EXPECT_FLOAT_EQ(h.Player().Axis("Look"), 5.0f);
  h.Frame(0, {InputEvent::MouseMotionEvent(0, 0, 4.0f, 0.0f)}, record);
  EXPECT_FLOAT_EQ(h.Player().AxisRaw("Look"), 4.0f);
  h.Frame(1, {InputEvent::MouseMotionEvent(0, 0, 1.0f, 0.0f), InputEvent::MouseWheelEvent(0.0f, 2.0f)}, record);
  EXPECT_FLOAT_EQ(h.Player().AxisRaw("Look"), 1.0f);
  EXPECT_FLOAT_EQ(h.Player().AxisRaw("Zoom"), 2.0f);
  h.Frame(1, {}, record);
  EXPECT_EQ(steps, (std::vector<float>{10.0f, 0.0f, 5.0f, 0.0f}));
}

// The harness is bypassed so that the map can arrive between EndFrame and the first Update. The
// key is down by then, so the first step reads a press; the tap before it must not add another
// edge to the second step.
TEST(InputPlayer, aMapLoadedWhileAKeyIsDownSeesNoOldTaps) {
  InputSystem input;
  input.BeginFrame(0.0);
  input.Apply(Down());
  input.Apply(Up());
  input.Apply(Down());
  input.EndFrame();
  input.SetActionMap(MapFrom(kOneKeyMap));
  input.Update(InputLoop::FixedStep, 0.02);
  EXPECT_TRUE(input.Player(0)->Pressed("Jump"));
  input.Update(InputLoop::FixedStep, 0.04);
  EXPECT_TRUE(input.Player(0)->Held("Jump"));
  EXPECT_FALSE(input.Player(0)->Pressed("Jump"));
}

// The map has no such name, so both reads return false, and together they leave a single log line.
// Player 1 does not exist here and comes back as null.
TEST(InputPlayer, anUnknownActionReadsNeutralAndIsLoggedOnce) {
  InputHarness h(kOneKeyMap);
  SetConsoleLogging(false);
  LogCapture log;
  h.Frame(1, {Down()});
  EXPECT_FALSE(h.Player().Held("Jmup"));
  EXPECT_FALSE(h.Player().Pressed("Jmup"));
  EXPECT_EQ(log.Count("no action \"Jmup\""), 1);
  EXPECT_EQ(h.input.Player(1), nullptr);
  SetConsoleLogging(true);
}

const char* kCustomMap = R"({
  "customControllers": [{"tag": "Pad", "elements": [
      {"id": 0, "kind": "axis"}, {"id": 3, "kind": "button"}]}],
  "actions": [
    {"name": "Move", "bindings": [{"custom": "Pad", "element": 0}]},
    {"name": "Fire", "bindings": [{"custom": "Pad", "element": 3}, {"key": "F"}]}
  ]})";

// Step 0 writes 0 and up, step 1 writes 0.75 and down, step 2 writes 0 and down. The reads of the
// same steps give -ph and 0, 0.75, 0, so a write is not delayed by a step.
TEST(CustomControllers, writesInTheSourceUpdateAreSeenByThatEvaluation) {
  InputHarness h(kCustomMap);
  CustomController* pad = h.input.FindCustomController("Pad");
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(h.input.FindCustomController("Touch"), nullptr);
  int step = 0;
  std::vector<InputLoop> calls;
  engine::Connection c = h.input.OnInputSourceUpdate().Connect([&](InputLoop loop) {
    calls.push_back(loop);
    // The signal also fires for the frame loop; returning here keeps step counting fixed steps
    // only.
    if (loop != InputLoop::FixedStep) return;
    pad->SetAxis(0, step == 1 ? 0.75f : 0.0f);
    pad->SetButton(3, step == 1 || step == 2);
    ++step;
  });
  std::string fire;
  std::vector<float> move;
  h.Frame(3, {}, [&] {
    fire += EdgeChar(h.Player().Reads("Fire"));
    move.push_back(h.Player().AxisRaw("Move"));
  });
  EXPECT_EQ(fire, "-ph");
  EXPECT_EQ(move, (std::vector<float>{0.0f, 0.75f, 0.0f}));
  EXPECT_EQ(calls, (std::vector<InputLoop>{InputLoop::FixedStep, InputLoop::FixedStep, InputLoop::FixedStep,
                                           InputLoop::Frame}));
  c.Disconnect();
  h.Frame(1);
  EXPECT_EQ(calls.size(), 4u);
}

// A write must match both the id and the kind of a declared element. The repeated button write
// fails again without a second log line. An axis value out of range is no failure.
TEST(CustomControllers, writingAnUndeclaredElementFailsAndIsLoggedOnce) {
  InputHarness h(kCustomMap);
  CustomController* pad = h.input.FindCustomController("Pad");
  SetConsoleLogging(false);
  LogCapture log;
  EXPECT_FALSE(pad->SetButton(0, true));  // 0 is an axis
  EXPECT_FALSE(pad->SetButton(0, true));
  EXPECT_FALSE(pad->SetAxis(7, 1.0f));
  EXPECT_TRUE(pad->SetAxis(0, 2.0f));
  EXPECT_FLOAT_EQ(pad->Axis(0), 1.0f);  // clamped
  EXPECT_EQ(log.Count("has no button element 0"), 1);
  EXPECT_EQ(log.Count("has no axis element 7"), 1);
  SetConsoleLogging(true);
}

struct ActivityCase {
  const char* name;
  std::vector<InputEvent> events;
  float customAxis;  // written to the custom axis in the source update (0 = rest)
  ControllerType expected;
  int index;
};

void PrintTo(const ActivityCase& c, std::ostream* os) { *os << c.name; }

class LastActive : public ::testing::TestWithParam<ActivityCase> {};

TEST_P(LastActive, theControllerThatLastLeftRestIsLastActive) {
  const ActivityCase& c = GetParam();
  InputHarness h(kCustomMap);
  CustomController* pad = h.input.FindCustomController("Pad");
  // Keeps the custom axis unwritten while the pads connect, so only the second frame can produce
  // activity.
  bool armed = false;
  engine::Connection listening = h.input.OnInputSourceUpdate().Connect([&](InputLoop) {
    if (armed) pad->SetAxis(0, c.customAxis);
  });
  h.Frame(1, {InputEvent::GamepadConnectedEvent(0, true), InputEvent::GamepadConnectedEvent(1, true)});
  armed = true;
  h.Frame(1, c.events);
  const ControllerId last = h.Player().LastActiveController();
  EXPECT_EQ(last.type, c.expected) << c.name;
  EXPECT_EQ(last.index, c.index) << c.name;
}

// A release without a press and a stick at 0.1 do not count as activity, a stick at 0.5 does.
// Within a frame the later event decides, so the pad button beats the key. The custom axis is
// written after the frame's events and beats the key too. Tests are named by index because
// GoogleTest allows no spaces in test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, LastActive,
    ::testing::Values(
        ActivityCase{"nothing moved", {}, 0.0f, ControllerType::None, 0},
        ActivityCase{"key", {InputEvent::KeyEvent(SDL_SCANCODE_F, true)}, 0.0f, ControllerType::Keyboard, 0},
        ActivityCase{"key release alone", {InputEvent::KeyEvent(SDL_SCANCODE_F, false)}, 0.0f, ControllerType::None, 0},
        ActivityCase{"mouse motion", {InputEvent::MouseMotionEvent(3, 4, 1, 0)}, 0.0f, ControllerType::Mouse, 0},
        ActivityCase{"stick noise", {InputEvent::GamepadAxisEvent(1, 0, 0.1f)}, 0.0f, ControllerType::None, 0},
        ActivityCase{"stick on pad 1", {InputEvent::GamepadAxisEvent(1, 0, 0.5f)}, 0.0f, ControllerType::Gamepad, 1},
        ActivityCase{"pad button after key",
                     {InputEvent::KeyEvent(SDL_SCANCODE_F, true), InputEvent::GamepadButtonEvent(0, 0, true)},
                     0.0f,
                     ControllerType::Gamepad,
                     0},
        ActivityCase{
            "custom axis after key", {InputEvent::KeyEvent(SDL_SCANCODE_F, true)}, 0.3f, ControllerType::Custom, 0}),
    [](const auto& testCase) { return "case" + std::to_string(testCase.index); });

}  // namespace
}  // namespace engine::test
