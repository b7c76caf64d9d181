// SDL's virtual joystick driver stands in for a real pad, so these run without hardware.
#include "engine/core/Log.h"
#include "engine/input/SdlInput.h"
#include "InputHarness.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// The axis count matches SDL's controller axis list, so a test can pass an SDL_CONTROLLER_AXIS_
// constant directly as the raw axis index of the virtual joystick.
constexpr int kAxes = SDL_CONTROLLER_AXIS_MAX;
constexpr int kButtons = 15;

// Fire sits on an axis, so it counts as pressed once the trigger passes 0.4. Jump and Back sit on
// two different buttons, which lets the remapping test tell which one SDL reported.
const char* kPadMap = R"({"actions": [
  {"name": "MoveX", "bindings": [{"gamepadAxis": "leftx", "deadZone": 0.2}]},
  {"name": "Fire", "bindings": [{"gamepadAxis": "righttrigger", "threshold": 0.4}]},
  {"name": "Jump", "bindings": [{"gamepadButton": "a"}]},
  {"name": "Back", "bindings": [{"gamepadButton": "b"}]}
]})";

class VirtualPad : public ::testing::Test {
 protected:
  // Open comes before the attach because nothing else in this fixture starts SDL's joystick code.
  void SetUp() override {
    SetConsoleLogging(false);
    sdl = SdlInput::Open();
    ASSERT_NE(sdl, nullptr);
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, kAxes, kButtons, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
  }
  // GoogleTest runs this even when an assertion in SetUp failed, hence the checks for a joystick
  // or device that was never obtained. SDL is given up last, since closing and detaching still
  // need it.
  void TearDown() override {
    if (joystick) SDL_JoystickClose(joystick);
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    sdl.reset();
    SetConsoleLogging(true);
  }
  // One frame with SDL's queue pumped into the input, then one fixed step.
  void Frame() {
    // Frame n begins at n * kFrame, while the fixed step inside it is numbered from one, so the
    // first frame starts at 0 and its step is at kStep.
    h.input.BeginFrame(static_cast<double>(h.frames) * kFrame);
    sdl->Pump(h.input);
    h.input.EndFrame();
    h.input.Update(InputLoop::FixedStep, static_cast<double>(++h.fixedSteps) * kStep);
    ++h.frames;
  }

  InputHarness h{kPadMap};
  std::unique_ptr<SdlInput> sdl;
  // -1 and null mean there is nothing to detach or close; a test that unplugs the pad itself must
  // restore both.
  int device = -1;
  SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualPad, aConnectedControllerDrivesTheGamepadBindings) {
  // This frame delivers the attach, so the controller sits in slot 0 before any axis or button
  // changes.
  Frame();
  ASSERT_TRUE(h.input.Devices().GamepadConnected(0));
  ASSERT_NE(sdl->Controller(0), nullptr);

  // Full left on the raw axis must come out as exactly -1.0, with the dead zone of 0.2 taking
  // nothing off the end of the range.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  Frame();
  InputPlayer& p = h.Player();
  EXPECT_FLOAT_EQ(p.AxisRaw("MoveX"), -1.0f);
  EXPECT_TRUE(p.Pressed("Fire"));
  EXPECT_TRUE(p.Pressed("Jump"));
  EXPECT_FALSE(p.Held("Back"));
  EXPECT_EQ(p.LastActiveController().type, ControllerType::Gamepad);

  // The trigger is left pulled, so Fire stays held while Jump reports its release in the same
  // frame.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
  Frame();
  EXPECT_FLOAT_EQ(p.AxisRaw("MoveX"), 0.0f);
  EXPECT_TRUE(p.Released("Jump"));
  EXPECT_TRUE(p.Held("Fire"));
}

TEST_F(VirtualPad, unpluggingTheControllerReleasesItsElements) {
  Frame();
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  Frame();
  EXPECT_TRUE(h.Player().Held("Jump"));
  // Clearing both members after the close and the detach keeps TearDown from doing either a second
  // time.
  SDL_JoystickClose(joystick);
  joystick = nullptr;
  SDL_JoystickDetachVirtual(device);
  device = -1;
  Frame();
  EXPECT_FALSE(h.input.Devices().GamepadConnected(0));
  EXPECT_TRUE(h.Player().Released("Jump"));
}

// SDL reads SDL_GAMECONTROLLERCONFIG when its controller subsystem starts; a mapping given
// there replaces the database's mapping for that controller.
TEST(SdlInput, aMappingFromSdlGameControllerConfigIsHonoured) {
  SetConsoleLogging(false);
  std::string guid;
  {
    auto sdl = SdlInput::Open();
    ASSERT_NE(sdl, nullptr);
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, kAxes, kButtons, 0);
    ASSERT_GE(device, 0);
    char text[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device), text, sizeof text);
    // The string has two hex digits per byte, which puts bytes 2 and 3 at characters 4 to 7.
    guid = text;
    // Mappings name the GUID without the CRC of the device name (bytes 2 and 3).
    guid.replace(4, 4, "0000");
    // The end of this block also destroys the SdlInput, so the second Open starts anew and finds
    // the variable set below.
    SDL_JoystickDetachVirtual(device);
  }
  // Buttons 0 and 1 swapped relative to the built-in mapping of virtual controllers.
  const std::string mapping = guid + ",Swapped Test Pad,a:b1,b:b0,leftx:a0,lefty:a1,";
  // The last argument replaces a value already in the environment; the call has to precede the
  // next Open.
  ASSERT_EQ(setenv("SDL_GAMECONTROLLERCONFIG", mapping.c_str(), 1), 0);
  {
    InputHarness h(kPadMap);
    auto sdl = SdlInput::Open();
    ASSERT_NE(sdl, nullptr);
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, kAxes, kButtons, 0);
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    h.input.BeginFrame(0.0);
    sdl->Pump(h.input);
    h.input.EndFrame();
    ASSERT_NE(sdl->Controller(0), nullptr);
    EXPECT_STREQ(SDL_GameControllerName(sdl->Controller(0)), "Swapped Test Pad");
    // Raw button 0 is "a" in the built-in mapping but "b" in this one, so Back must go down and
    // Jump must not.
    SDL_JoystickSetVirtualButton(joystick, 0, 1);
    h.input.BeginFrame(kFrame);
    sdl->Pump(h.input);
    h.input.EndFrame();
    h.input.Update(InputLoop::FixedStep, kStep);
    EXPECT_TRUE(h.Player().Held("Back"));
    EXPECT_FALSE(h.Player().Held("Jump"));
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
  }
  // The environment belongs to the whole process, so a mapping left here would reach later tests.
  unsetenv("SDL_GAMECONTROLLERCONFIG");
  SetConsoleLogging(true);
}

TEST(SdlInput, nonInputEventsGoToTheOtherHandlerAndQuitIsReported) {
  auto sdl = SdlInput::Open();
  ASSERT_NE(sdl, nullptr);
  InputSystem input;
  int others = 0;
  // Only the user event is counted, so other events that SDL queues by itself cannot upset the
  // total.
  sdl->SetOtherEventHandler([&](const SDL_Event& e) { others += e.type == SDL_USEREVENT ? 1 : 0; });
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  SDL_PushEvent(&user);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_K;
  SDL_PushEvent(&key);
  input.BeginFrame(0.0);
  EXPECT_FALSE(sdl->Pump(input));
  input.EndFrame();
  EXPECT_EQ(others, 1);
  EXPECT_TRUE(input.Devices().Key(SDL_SCANCODE_K).down);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(sdl->Pump(input));
}

TEST(SdlInput, losingTheWindowFocusReleasesKeysAndButtonsAndIgnoresThePointerUntilItComesBack) {
  auto sdl = SdlInput::Open();
  ASSERT_NE(sdl, nullptr);
  InputSystem input;
  std::vector<InputEvent> seen;
  // The observer records what reaches the input system, so a dropped event shows up as a missing
  // entry.
  input.SetEventObserver([&](const InputEvent& e) { seen.push_back(e); });
  auto push = [](Uint32 type, auto fill) {
    SDL_Event e{};
    e.type = type;
    fill(e);
    // SDL copies the event into its queue, so the local one may go out of scope.
    SDL_PushEvent(&e);
  };
  auto window = [&](Uint8 what) { push(SDL_WINDOWEVENT, [what](SDL_Event& e) { e.window.event = what; }); };
  auto motion = [&] { push(SDL_MOUSEMOTION, [](SDL_Event& e) { e.motion.xrel = 30; }); };
  auto pump = [&] {
    input.BeginFrame(0.0);
    sdl->Pump(input);
    input.EndFrame();
  };
  push(SDL_KEYDOWN, [](SDL_Event& e) { e.key.keysym.scancode = SDL_SCANCODE_W; });
  push(SDL_MOUSEBUTTONDOWN, [](SDL_Event& e) { e.button.button = SDL_BUTTON_LEFT; });
  pump();
  ASSERT_TRUE(input.Devices().Key(SDL_SCANCODE_W).down);
  ASSERT_TRUE(input.Devices().MouseButton(0).down);

  seen.clear();
  // The queue keeps its order, so the motion is read after the focus has gone.
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  motion();
  pump();
  EXPECT_FALSE(input.Devices().Key(SDL_SCANCODE_W).down) << "no key stays held after the focus goes";
  EXPECT_FALSE(input.Devices().MouseButton(0).down);
  ASSERT_EQ(seen.size(), 2u) << "the releases are ordinary events (a recording keeps them); the motion is dropped";
  EXPECT_EQ(seen[0].kind, InputEvent::Kind::Key);
  EXPECT_EQ(seen[1].kind, InputEvent::Kind::MouseButton);
  EXPECT_EQ(input.Devices().MouseTotal(MouseAxis::X), 0.0);

  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  motion();
  pump();
  // The total is 30 and not 60: the motion dropped earlier is not made up for later.
  EXPECT_EQ(input.Devices().MouseTotal(MouseAxis::X), 30.0) << "with the focus back the pointer counts again";
}

}  // namespace
}  // namespace engine::test
