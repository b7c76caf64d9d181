/*
 * Keeps the current state of keyboard, mouse, gamepads, touches and gyro, built from the events
 * given to Apply. BeginFrame has to run before a frame's events, because key changes are stamped
 * with the frame number it advances. Apply sends mouse and gamepad events to their own handlers,
 * which update the state and report activity through MarkActive. Gamepads are held per slot and
 * also merged into one set of buttons for callers that do not care which pad is used. Queries
 * accept out-of-range numbers and answer released, false or 0.
 */
#include "engine/input/InputDevices.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <algorithm>
#include <cmath>

namespace engine {

// SDL's own button, axis and scancode numbers are used directly as indices, so the counts in the
// header must equal SDL's; a mismatch stops the build.
static_assert(InputDevices::kGamepadButtonCount == SDL_CONTROLLER_BUTTON_MAX);
static_assert(InputDevices::kGamepadAxisCount == SDL_CONTROLLER_AXIS_MAX);
static_assert(InputDevices::kKeyCount == SDL_NUM_SCANCODES);

namespace {
// Returned by reference for numbers outside the tables, so callers need no null check.
const ButtonState kReleased{};
}  // namespace

void InputDevices::BeginFrame(double time) {
  ++frame_;
  touches_.BeginFrame(time);
}

void InputDevices::EndFrame() { touches_.EndFrame(); }

void InputDevices::Apply(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  switch (event.kind) {
    case Kind::Key:
      // Scancode 0 is SDL_SCANCODE_UNKNOWN, so it is left out here and in the key queries.
      if (event.element > 0 && event.element < kKeyCount) {
        const bool down = event.value != 0.0f;
        ButtonState& key = keys_[event.element];
        // Has to run before Set, which would hide the change. A repeated down event for a held key
        // is no change, so it does not count as pressed again this frame.
        if (down != key.down) (down ? keyDownFrame_ : keyUpFrame_)[event.element] = frame_;
        key.Set(down);
        if (down) MarkActive({ControllerType::Keyboard, 0});
      }
      break;
    case Kind::MouseButton:
    case Kind::MouseMotion:
    case Kind::MouseWheel: ApplyMouse(event); break;
    case Kind::GamepadConnected:
    case Kind::GamepadDisconnected:
    case Kind::GamepadButton:
    case Kind::GamepadAxis: ApplyGamepad(event); break;
    case Kind::TouchDown:
      touches_.Down(event.device, {event.x, event.y});
      // Stays true once a real finger has touched; the touch made from the mouse does not count.
      fingerSeen_ = fingerSeen_ || event.device != kMouseFinger;
      break;
    case Kind::TouchMove: touches_.Move(event.device, {event.x, event.y}); break;
    case Kind::TouchUp:
    case Kind::TouchCancel:
      touches_.Up(event.device, {event.x, event.y});
      // The mouse's touch lifted from outside (focus lost): the next press starts a new one.
      if (event.device == kMouseFinger) mouseFingerDown_ = false;
      break;
    case Kind::Gyro:
      // A NaN or infinite rate is stored as 0 so it cannot spread into later calculations.
      gyroScreenUpRate_ = std::isfinite(event.value) ? event.value : 0.0f;
      gyroSeen_ = true;
      break;
  }
}

void InputDevices::ApplyMouse(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  // Updated in both modes, since button events in touch mode use this stored position for the
  // touch.
  if (event.kind == Kind::MouseMotion) mousePosition_ = {event.x, event.y};
  // In this mode the left button acts as a finger and the function returns early: mouse buttons,
  // motion totals and mouse activity are left untouched. mouseFingerDown_ keeps repeated presses
  // or releases from producing a second Down or Up.
  if (mouseAsTouch_) {
    if (event.kind == Kind::MouseButton && event.element == 0) {
      const bool down = event.value != 0.0f;
      if (down && !mouseFingerDown_) touches_.Down(kMouseFinger, mousePosition_);
      if (!down && mouseFingerDown_) touches_.Up(kMouseFinger, mousePosition_);
      mouseFingerDown_ = down;
    } else if (event.kind == Kind::MouseMotion && mouseFingerDown_) {
      touches_.Move(kMouseFinger, mousePosition_);
    }
    return;
  }
  bool active = false;
  switch (event.kind) {
    case Kind::MouseButton:
      if (event.element >= 0 && event.element < kMouseButtonCount) {
        const bool down = event.value != 0.0f;
        mouseButtons_[event.element].Set(down);
        active = down;
      }
      break;
    case Kind::MouseMotion:
      // Motion is added up and not cleared here, so several events between two reads are all kept;
      // a reader can take the difference from an earlier total.
      mouseTotals_[static_cast<int>(MouseAxis::X)] += event.dx;
      mouseTotals_[static_cast<int>(MouseAxis::Y)] += event.dy;
      active = event.dx != 0.0f || event.dy != 0.0f;
      break;
    case Kind::MouseWheel:
      mouseTotals_[static_cast<int>(MouseAxis::WheelX)] += event.dx;
      mouseTotals_[static_cast<int>(MouseAxis::WheelY)] += event.dy;
      active = event.dx != 0.0f || event.dy != 0.0f;
      break;
    default: break;
  }
  if (active) MarkActive({ControllerType::Mouse, 0});
}

void InputDevices::ApplyGamepad(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  // The range is checked on the event's own value, before it is narrowed to int and used as an
  // index.
  if (event.device < 0 || event.device >= kMaxGamepads) return;
  const int slot = static_cast<int>(event.device);
  Gamepad& pad = gamepads_[slot];
  switch (event.kind) {
    case Kind::GamepadConnected: pad.connected = true; break;
    case Kind::GamepadDisconnected:
      // Releases held buttons through SetGamepadButton so that the merged state sees each release;
      // clearing the array directly would leave a button held after the pad is gone.
      for (int b = 0; b < kGamepadButtonCount; ++b) SetGamepadButton(slot, b, false);
      pad.axes.fill(0.0f);
      pad.connected = false;
      break;
    case Kind::GamepadButton:
      // Button and axis events for a slot count only after its GamepadConnected event.
      if (pad.connected && event.element >= 0 && event.element < kGamepadButtonCount) {
        const bool down = event.value != 0.0f;
        SetGamepadButton(slot, event.element, down);
        if (down) MarkActive({ControllerType::Gamepad, slot});
      }
      break;
    case Kind::GamepadAxis:
      if (pad.connected && event.element >= 0 && event.element < kGamepadAxisCount) {
        const float value = std::clamp(event.value, -1.0f, 1.0f);
        const float old = pad.axes[event.element];
        pad.axes[event.element] = value;
        // Needs both a change and a magnitude above the threshold, so a resting stick with slight
        // drift does not take over as the active controller.
        if (value != old && std::abs(value) > kActivityThreshold) {
          MarkActive({ControllerType::Gamepad, slot});
        }
      }
      break;
    default: break;
  }
}

// Updates one pad's button and the merged one. If two pads press the same button, downCount rises
// by 2; when one lets go, upCount rises by 1 but down stays true until the other releases.
void InputDevices::SetGamepadButton(int slot, int button, bool down) {
  bool& held = gamepads_[slot].buttons[button];
  if (held == down) return;
  held = down;
  ButtonState& any = gamepadButtons_[button];
  if (down) ++any.downCount;
  else ++any.upCount;
  RefreshAggregateButton(button);
}

// Works the merged state out again from the connected pads, so it must run after the pad's own
// flag has been changed.
void InputDevices::RefreshAggregateButton(int button) {
  bool anyDown = false;
  for (const Gamepad& pad : gamepads_) anyDown = anyDown || (pad.connected && pad.buttons[button]);
  gamepadButtons_[button].down = anyDown;
}

void InputDevices::SetMouseAsTouch(bool on) {
  // Ends the mouse's touch before leaving touch mode. The later button release would go to the
  // mouse state instead, and the touch would stay down.
  if (!on && mouseFingerDown_) {
    touches_.Up(kMouseFinger, mousePosition_);
    mouseFingerDown_ = false;
  }
  mouseAsTouch_ = on;
}

const ButtonState& InputDevices::Key(int scancode) const {
  return scancode > 0 && scancode < kKeyCount ? keys_[scancode] : kReleased;
}

bool InputDevices::KeyPressedThisFrame(int scancode) const {
  // The frame_ > 0 test keeps the answer false until the first BeginFrame, whatever the stamps
  // hold.
  return scancode > 0 && scancode < kKeyCount && frame_ > 0 && keyDownFrame_[scancode] == frame_;
}

bool InputDevices::KeyReleasedThisFrame(int scancode) const {
  return scancode > 0 && scancode < kKeyCount && frame_ > 0 && keyUpFrame_[scancode] == frame_;
}

const ButtonState& InputDevices::MouseButton(int button) const {
  return button >= 0 && button < kMouseButtonCount ? mouseButtons_[button] : kReleased;
}

bool InputDevices::GamepadConnected(int slot) const {
  return slot >= 0 && slot < kMaxGamepads && gamepads_[slot].connected;
}

const ButtonState& InputDevices::GamepadButton(int button) const {
  return button >= 0 && button < kGamepadButtonCount ? gamepadButtons_[button] : kReleased;
}

// Takes the connected pad pushed furthest and keeps its sign: 0.3 and -0.8 give -0.8. On equal
// magnitudes the lower slot wins.
float InputDevices::GamepadAxis(int axis) const {
  if (axis < 0 || axis >= kGamepadAxisCount) return 0.0f;
  float best = 0.0f;
  for (const Gamepad& pad : gamepads_) {
    if (pad.connected && std::abs(pad.axes[axis]) > std::abs(best)) best = pad.axes[axis];
  }
  return best;
}

bool InputDevices::GamepadButtonDown(int slot, int button) const {
  // GamepadConnected comes first because it also checks the slot range, which protects the array
  // access at the end.
  return GamepadConnected(slot) && button >= 0 && button < kGamepadButtonCount && gamepads_[slot].buttons[button];
}

float InputDevices::GamepadAxisValue(int slot, int axis) const {
  return GamepadConnected(slot) && axis >= 0 && axis < kGamepadAxisCount ? gamepads_[slot].axes[axis] : 0.0f;
}

}  // namespace engine
