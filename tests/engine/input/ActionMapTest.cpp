/*
 * Tests how an action map is parsed, loaded from disk and turned into reads. The parameterized
 * cases at the start feed inline JSON to the parser or odd directory entries to the loader, and
 * compare the errors that come back by file, pointer and reason. The later fixture loads the real
 * content map into an InputHarness, sends device events or touch values through one frame, and
 * compares the reads of the fixed step. Those later tests depend on the content folder, so a
 * change to input/actions.json can make them fail with no code changed.
 */
#include "engine/input/ActionMap.h"
#include "InputHarness.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

namespace engine::test {
namespace {

// Joins the relative path to SF_CONTENT_DIR, or to "content" when the variable is unset. That
// fallback is relative to the working directory, so without the variable the tests must start in
// the folder that holds content.
std::string ContentPath(const std::string& relative) {
  const char* dir = std::getenv("SF_CONTENT_DIR");
  return std::string(dir ? dir : "content") + "/" + relative;
}

// Wraps one binding in a one-action map.
std::string WithBinding(const std::string& binding) {
  // The binding text is spliced in unparsed as the first binding of the first action, so a mistake
  // inside it is reported under /actions/0/bindings/0. The map also declares a Touch controller
  // with the single axis element 0, so a custom binding to element 0 resolves while one to element
  // 9 does not.
  return R"({"customControllers": [{"tag": "Touch", "elements": [{"id": 0, "kind": "axis"}]}],
             "actions": [{"name": "A", "bindings": [)" +
         binding + "]}]}";
}

// A map text that breaks one rule, with the one error it must produce.
struct BadContent {
  std::string json;
  // Compared in full, unlike the reason. Empty when the error concerns the document as a whole, as
  // for "{" or "[]".
  std::string pointer;
  std::string reason;  // substring of the reason
};

// GoogleTest finds this by argument lookup and prints it for a failing case, in place of a raw
// dump of the struct.
void PrintTo(const BadContent& c, std::ostream* os) { *os << c.pointer << ": " << c.reason; }

class ActionMapErrors : public ::testing::TestWithParam<BadContent> {};

// The map must be absent even though most of the text may be valid: one error is enough to
// withhold it.
TEST_P(ActionMapErrors, aProblemIsReportedWithItsPointerAndNoMapIsReturned) {
  const BadContent& c = GetParam();
  ActionMapLoad load = ActionMap::Parse(c.json, "test.json");
  EXPECT_FALSE(load.map.has_value());
  // Joined up front so that a wrong error count shows every message, not just the number.
  std::string all;
  for (const ContentError& e : load.errors) all += e.ToString() + "\n";
  // Fatal on purpose: the checks below index errors[0], which must not happen on an empty list.
  ASSERT_EQ(load.errors.size(), 1u) << all;
  EXPECT_EQ(load.errors[0].file, "test.json");
  EXPECT_EQ(load.errors[0].where, c.pointer) << load.errors[0].ToString();
  EXPECT_NE(load.errors[0].reason.find(c.reason), std::string::npos) << load.errors[0].ToString();
}

// Pointer prefix of the binding that WithBinding places. Cases built with it append the field
// name, or use it bare when the fault lies in the combination of fields, as with a key and a mouse
// button in one binding.
const std::string kB = "/actions/0/bindings/0";

// Each text must hold a single mistake, since the test accepts exactly one error. Names come from
// the case index because GoogleTest allows only letters, digits and underscores in them, so
// inserting a case in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionMapErrors,
    ::testing::Values(
        BadContent{"{", "", "not valid JSON"}, BadContent{"[]", "", "expected an object"},
        BadContent{"{}", "/actions", "expected an array"},
        BadContent{R"({"actions": [], "extra": 1})", "/extra", "unknown field"},
        BadContent{R"({"kind": "scene", "actions": []})", "/kind", "\"inputActions\""},
        BadContent{R"({"actions": [{"name": "A", "bindings": []}, {"name": "A", "bindings": []}]})", "/actions/1/name",
                   "defined twice"},
        BadContent{R"({"actions": [{"name": "A", "longPressTime": 0, "bindings": []}]})", "/actions/0/longPressTime",
                   "above 0"},
        BadContent{R"({"actions": [{"name": "", "bindings": []}]})", "/actions/0/name", "non-empty"},
        BadContent{WithBinding(R"({"key": "Spcae"})"), kB + "/key", "unknown key name \"Spcae\""},
        BadContent{WithBinding(R"({"key": "A", "mouseButton": "left"})"), kB, "exactly one"},
        BadContent{WithBinding(R"({"deadZone": 0.1})"), kB, "exactly one"},
        BadContent{WithBinding(R"({"mouseButton": "middle2"})"), kB + "/mouseButton", "expected one of"},
        BadContent{WithBinding(R"({"mouseAxis": "z"})"), kB + "/mouseAxis", "expected one of"},
        BadContent{WithBinding(R"({"gamepadAxis": "leftz"})"), kB + "/gamepadAxis", "unknown gamepad axis name"},
        BadContent{WithBinding(R"({"gamepadButton": 3})"), kB + "/gamepadButton", "expected the name"},
        BadContent{WithBinding(R"({"keys": {}})"), kB + "/keys", "negative"},
        BadContent{WithBinding(R"({"keys": {"negative": "A", "positive": "Nope"}})"), kB + "/keys/positive",
                   "unknown key name"},
        BadContent{WithBinding(R"({"gamepadAxis": "leftx", "deadZone": 1})"), kB + "/deadZone", "below 1"},
        BadContent{WithBinding(R"({"gamepadAxis": "leftx", "curve": "steep"})"), kB + "/curve", "exponent"},
        BadContent{WithBinding(R"({"gamepadAxis": "leftx", "invert": "yes"})"), kB + "/invert", "true or false"},
        BadContent{WithBinding(R"({"gamepadAxis": "leftx", "threshold": -1})"), kB + "/threshold", "above 0"},
        BadContent{WithBinding(R"({"gamepadAxis": "leftx", "sensitivity": "high"})"), kB + "/sensitivity",
                   "expected a number"},
        BadContent{WithBinding(R"({"custom": "Tuoch", "element": 0})"), kB + "/custom",
                   "no custom controller is tagged \"Tuoch\""},
        BadContent{WithBinding(R"({"custom": "Touch", "element": 9})"), kB + "/element", "has no element 9"},
        BadContent{WithBinding(R"({"custom": "Touch"})"), kB + "/element", "expected the integer"},
        BadContent{WithBinding(R"({"key": "A", "element": 0})"), kB + "/element", "only custom"},
        BadContent{WithBinding(R"({"key": "A", "dedZone": 0.1})"), kB + "/dedZone", "unknown field"},
        BadContent{R"({"customControllers": [{"tag": "T", "elements": [{"id": 1, "kind": "axis"},
                      {"id": 1, "kind": "button"}]}], "actions": []})",
                   "/customControllers/0/elements/1/id", "declared twice"},
        BadContent{R"({"customControllers": [{"tag": "T", "elements": [{"id": 0, "kind": "stick"}]}],
                      "actions": []})",
                   "/customControllers/0/elements/0/kind", "\"axis\" or \"button\""},
        BadContent{R"({"customControllers": [{"tag": "T", "elements": [{"id": 300, "kind": "axis"}]}],
                      "actions": []})",
                   "/customControllers/0/elements/0/id", "from 0 to 255"},
        BadContent{R"({"customControllers": [{"tag": "T", "elements": []}, {"tag": "T", "elements": []}],
                      "actions": []})",
                   "/customControllers/1/tag", "used twice"}),
    [](const auto& testCase) { return "case" + std::to_string(testCase.index); });

// Parsing goes on after a mistake, both within one action and into the next. The errors are
// expected in document order: two bindings of action 0, then the press time of action 1.
TEST(ActionMap, everyProblemOfAFileIsReportedAsFilePointerAndReason) {
  ActionMapLoad load = ActionMap::Parse(R"({"actions": [
      {"name": "A", "bindings": [{"key": "Nope"}, {"gamepadButton": "z"}]},
      {"name": "B", "shortPressTime": -1, "bindings": []}]})",
                                        "maps/x.json");
  ASSERT_EQ(load.errors.size(), 3u);
  EXPECT_EQ(load.errors[0].ToString(), "maps/x.json: /actions/0/bindings/0/key: unknown key name \"Nope\"");
  EXPECT_EQ(load.errors[1].where, "/actions/0/bindings/1/gamepadButton");
  EXPECT_EQ(load.errors[2].where, "/actions/1/shortPressTime");
}

TEST(ActionMap, aMissingFileIsReported) {
  ActionMapLoad load = ActionMap::Load("/nonexistent/actions.json");
  ASSERT_EQ(load.errors.size(), 1u);
  // An error about the file itself has no pointer part: the text goes straight from the file name
  // to the reason.
  EXPECT_EQ(load.errors[0].ToString(), "/nonexistent/actions.json: does not exist");
}

// Something other than a small regular file where the map belongs: refused with one error
// naming it, without waiting on a pipe or reading an endless device.
struct SpecialMap {
  // Ends up in both the test name and the temporary folder name, so keep it to letters and digits,
  // and unique.
  const char* name;
  // Creates the entry inside the given folder and returns the path to load.
  std::function<std::string(const std::filesystem::path& dir)> make;
  const char* reason;
};
void PrintTo(const SpecialMap& c, std::ostream* out) { *out << c.name; }

class ActionMapSpecialFile : public ::testing::TestWithParam<SpecialMap> {
 protected:
  // The process id and the case name keep parallel runs and cases in separate folders. Clearing
  // first removes what an earlier process with the same id may have left behind.
  void SetUp() override {
    dir_ =
        std::filesystem::temp_directory_path() / ("sf_actionmap_" + std::to_string(getpid()) + "_" + GetParam().name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  // remove_all deletes a symbolic link itself and does not follow it, so the device case loses
  // only its link.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

// A loader that simply opened the path would hang on the pipe, since opening one for reading waits
// for a writer. A regression there shows up as a test that never ends, not as a failed check.
TEST_P(ActionMapSpecialFile, isRefusedWithoutBeingRead) {
  const std::string path = GetParam().make(dir_);
  ActionMapLoad load = ActionMap::Load(path);
  EXPECT_FALSE(load.map);
  ASSERT_EQ(load.errors.size(), 1u);
  EXPECT_EQ(load.errors[0].file, path);
  EXPECT_NE(load.errors[0].reason.find(GetParam().reason), std::string::npos) << load.errors[0].ToString();
}

INSTANTIATE_TEST_SUITE_P(Cases, ActionMapSpecialFile,
                         ::testing::Values(SpecialMap{"Folder",
                                                      [](const std::filesystem::path& d) {
                                                        std::filesystem::create_directories(d / "actions.json");
                                                        return (d / "actions.json").string();
                                                      },
                                                      "is a folder"},
                                           SpecialMap{"NamedPipe",
                                                      [](const std::filesystem::path& d) {
                                                        // EXPECT rather than ASSERT, because a fatal
                                                        // assertion returns without a value and cannot be
                                                        // used in a lambda that returns a string.
                                                        EXPECT_EQ(::mkfifo((d / "actions.json").c_str(), 0600), 0);
                                                        return (d / "actions.json").string();
                                                      },
                                                      "named pipe"},
                                           SpecialMap{"EndlessDevice",
                                                      [](const std::filesystem::path& d) {
                                                        // The entry is a link, yet the expected reason
                                                        // speaks of a device: what counts is the target, not
                                                        // the link.
                                                        std::filesystem::create_symlink("/dev/zero",
                                                                                        d / "actions.json");
                                                        return (d / "actions.json").string();
                                                      },
                                                      "device"},
                                           SpecialMap{"Oversize",
                                                      [](const std::filesystem::path& d) {
                                                        // The temporary stream is closed at the end of this
                                                        // statement, so the two bytes are on file before the
                                                        // resize.
                                                        std::ofstream(d / "actions.json") << "{}";
                                                        // 2u << 20 is 2097152 bytes, twice the limit of
                                                        // 1048576. The file grows with zero bytes.
                                                        std::filesystem::resize_file(d / "actions.json", 2u << 20);
                                                        return (d / "actions.json").string();
                                                      },
                                                      "more than the 1048576 bytes"}),
                         [](const ::testing::TestParamInfo<SpecialMap>& p) { return p.param.name; });

TEST(ActionMap, loadingABadMapKeepsTheCurrentOne) {
  InputSystem input;
  input.SetActionMap(MapFrom(R"({"actions": [{"name": "Keep", "bindings": []}]})"));
  // LoadActionMap returns the list of errors, so a list that is not empty means the load failed.
  EXPECT_FALSE(input.LoadActionMap("/nonexistent/actions.json").empty());
  EXPECT_TRUE(input.Map().FindAction("Keep").has_value());
}

// The game's own map: every action the game reads, driven from each kind of controller.
class GameActionMap : public ::testing::Test {
 protected:
  // Load errors are reported one by one without stopping. The missing controller is fatal, which
  // keeps GoogleTest from running a test body that would dereference a null touch.
  void SetUp() override {
    ContentErrors errors = h.input.LoadActionMap(ContentPath("input/actions.json"));
    for (const ContentError& e : errors) ADD_FAILURE() << e.ToString();
    // Looked up after the load, because custom controllers are declared by the map and the harness
    // starts with one that has none.
    touch = h.input.FindCustomController("Touch");
    ASSERT_NE(touch, nullptr);
  }
  InputHarness h{R"({"actions": []})"};
  CustomController* touch = nullptr;
};

TEST_F(GameActionMap, declaresTheTouchControllerElementsTheControlsWrite) {
  for (int axis : {0, 1, 2}) EXPECT_TRUE(touch->HasElement(axis, CustomElementKind::Axis)) << axis;
  EXPECT_TRUE(touch->HasElement(3, CustomElementKind::Button));
  for (const char* name : {"MoveX", "MoveY", "CamX", "Fire", "Reload", "Switch", "Swap", "Heal", "Pause"}) {
    EXPECT_TRUE(h.input.Map().FindAction(name).has_value()) << name;
  }
}

// One way of driving one action, by device events or by a touch element, and the reads expected
// after a single fixed step.
struct Drive {
  const char* action;
  const char* how;
  std::vector<InputEvent> events;
  int touchElement;  // -1: none
  // The axis position, or for a button element any value but 0 to press it.
  float touchValue;
  bool processed;  // compare Axis instead of AxisRaw
  float expectedAxis;
  // Given apart from the axis because a nonzero value need not count as held: touch axis 2 at 0.02
  // reads 0.02 and is not held.
  bool expectedHeld;
};

void PrintTo(const Drive& d, std::ostream* os) { *os << d.action << " by " << d.how; }

// The fixture already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class GameActionDrive : public GameActionMap, public ::testing::WithParamInterface<Drive> {};

TEST_P(GameActionDrive, keyboardMouseGamepadAndTouchDriveTheNamedActions) {
  const Drive& d = GetParam();
  // Touch values are written whenever the input system asks its sources for an update, in either
  // loop, rather than once before the frame.
  engine::Connection listening = h.input.OnInputSourceUpdate().Connect([&](InputLoop) {
    if (d.touchElement < 0) return;
    // The loaded map decides how the value is written: element 0 is an axis and gets -0.5 as it
    // is, element 3 is a button and gets 1.0 as pressed.
    if (touch->HasElement(d.touchElement, CustomElementKind::Axis)) touch->SetAxis(d.touchElement, d.touchValue);
    else touch->SetButton(d.touchElement, d.touchValue != 0.0f);
  });
  // Gamepad 0 is connected ahead of the case's own events, so the stick and button events that
  // follow belong to a known device.
  std::vector<InputEvent> events = {InputEvent::GamepadConnectedEvent(0, true)};
  events.insert(events.end(), d.events.begin(), d.events.end());
  bool pressedInStep = false;
  // Pressed is sampled inside the fixed step, since the harness runs the frame update right after
  // it.
  h.Frame(1, events, [&] { pressedInStep = h.Player().Pressed(d.action); });
  InputPlayer& p = h.Player();
  const ActionReads& r = p.Reads(d.action, InputLoop::FixedStep);
  EXPECT_NEAR(d.processed ? r.processed : r.raw, d.expectedAxis, 1e-6) << d.action << " by " << d.how;
  EXPECT_EQ(r.held, d.expectedHeld) << d.action << " by " << d.how;
  // Nothing was held before this first frame, so an action held in its only step must also have
  // been pressed in that step.
  EXPECT_EQ(pressedInStep, d.expectedHeld) << d.action << " by " << d.how;
}

// These helpers build press events only; a release is written out with false. Pad and Stick use
// device 0, the one the test connects.
InputEvent Key(SDL_Scancode s) { return InputEvent::KeyEvent(s, true); }
InputEvent Pad(SDL_GameControllerButton b) { return InputEvent::GamepadButtonEvent(0, b, true); }
InputEvent Stick(SDL_GameControllerAxis a, float v) { return InputEvent::GamepadAxisEvent(0, a, v); }

INSTANTIATE_TEST_SUITE_P(
    Cases, GameActionDrive,
    ::testing::Values(
        Drive{"MoveX", "D", {Key(SDL_SCANCODE_D)}, -1, 0, false, 1.0f, true},
        Drive{"MoveX", "A", {Key(SDL_SCANCODE_A)}, -1, 0, false, -1.0f, true},
        Drive{"MoveX", "left stick", {Stick(SDL_CONTROLLER_AXIS_LEFTX, 1.0f)}, -1, 0, false, 1.0f, true},
        Drive{"MoveX",
              "stick inside the dead zone",
              {Stick(SDL_CONTROLLER_AXIS_LEFTX, 0.15f)},
              -1,
              0,
              false,
              0.0f,
              false},
        Drive{"MoveX", "d-pad", {Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}, -1, 0, false, 1.0f, true},
        Drive{"MoveX", "touch axis 0", {}, 0, -0.5f, false, -0.5f, true},
        Drive{"MoveY", "W", {Key(SDL_SCANCODE_W)}, -1, 0, false, 1.0f, true},
        Drive{"MoveY", "stick pushed forward", {Stick(SDL_CONTROLLER_AXIS_LEFTY, -1.0f)}, -1, 0, false, 1.0f, true},
        Drive{"MoveY", "touch axis 1", {}, 1, 1.0f, false, 1.0f, true},
        Drive{"CamX", "mouse", {InputEvent::MouseMotionEvent(0, 0, 40.0f, 0.0f)}, -1, 0, true, 0.01f, true},
        Drive{"CamX", "right stick", {Stick(SDL_CONTROLLER_AXIS_RIGHTX, -1.0f)}, -1, 0, true, -1.0f, true},
        Drive{"CamX", "touch axis 2", {}, 2, 0.02f, true, 0.02f, false},
        Drive{"Fire", "left mouse button", {InputEvent::MouseButtonEvent(0, true)}, -1, 0, false, 1.0f, true},
        Drive{"Fire", "right trigger", {Stick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f)}, -1, 0, false, 0.9f, true},
        Drive{"Fire", "touch button 3", {}, 3, 1.0f, false, 1.0f, true},
        Drive{"Reload", "R", {Key(SDL_SCANCODE_R)}, -1, 0, false, 1.0f, true},
        Drive{"Reload", "gamepad x", {Pad(SDL_CONTROLLER_BUTTON_X)}, -1, 0, false, 1.0f, true},
        Drive{"Switch", "Q", {Key(SDL_SCANCODE_Q)}, -1, 0, false, 1.0f, true},
        Drive{"Switch", "gamepad y", {Pad(SDL_CONTROLLER_BUTTON_Y)}, -1, 0, false, 1.0f, true},
        Drive{"Swap", "E", {Key(SDL_SCANCODE_E)}, -1, 0, false, 1.0f, true},
        Drive{"Swap", "gamepad b", {Pad(SDL_CONTROLLER_BUTTON_B)}, -1, 0, false, 1.0f, true},
        Drive{"Heal", "H", {Key(SDL_SCANCODE_H)}, -1, 0, false, 1.0f, true},
        Drive{"Heal", "left shoulder", {Pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)}, -1, 0, false, 1.0f, true},
        Drive{"Pause", "Escape", {Key(SDL_SCANCODE_ESCAPE)}, -1, 0, false, 1.0f, true},
        Drive{"Pause", "start", {Pad(SDL_CONTROLLER_BUTTON_START)}, -1, 0, false, 1.0f, true},
        Drive{"Pause", "touch button 8", {}, 8, 1.0f, false, 1.0f, true}),
    [](const auto& testCase) { return "case" + std::to_string(testCase.index); });

// Each Frame call runs one fixed step of 0.02 s, so durations follow from the number of calls. The
// tap goes down at step 1 and up at step 3, 0.04 s. The hold goes down at step 4 and up at step
// 45, 0.82 s. The long press time in the content map has to lie between the two.
TEST_F(GameActionMap, aTapOnSwitchIsAShortPressAndAHoldIsALongPress) {
  int shortCount = 0, longCount = 0;
  // Runs after every fixed step and adds one for each step in which the read is true, so a total
  // of 1 also shows that the read does not stay true over several steps.
  auto count = [&] {
    shortCount += h.Player().ShortPressReleased("Switch") ? 1 : 0;
    longCount += h.Player().LongPressBegan("Switch") ? 1 : 0;
  };
  h.Frame(1, {Key(SDL_SCANCODE_Q)}, count);
  h.Frame(1, {}, count);
  h.Frame(1, {InputEvent::KeyEvent(SDL_SCANCODE_Q, false)}, count);
  EXPECT_EQ(shortCount, 1);
  EXPECT_EQ(longCount, 0);
  // Only the short count needs clearing, as the tap is expected to leave the long count at 0.
  shortCount = 0;
  h.Frame(1, {Key(SDL_SCANCODE_Q)}, count);
  // Frames without events leave the key down.
  for (int i = 0; i < 40; ++i) h.Frame(1, {}, count);
  h.Frame(1, {InputEvent::KeyEvent(SDL_SCANCODE_Q, false)}, count);
  EXPECT_EQ(shortCount, 0);
  EXPECT_EQ(longCount, 1);
}

}  // namespace
}  // namespace engine::test
