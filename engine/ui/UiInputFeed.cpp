/*
 * Turns running device state into one UiInput per frame. The constructor records the current
 * press, release and wheel totals, then hooks the platform events phase. There Read compares the
 * totals with the recorded ones, reports the differences and records the new totals. A second Read
 * before the devices change therefore repeats no mouse, wheel or d-pad step, while keys, touches
 * and the stick are read as current state. The destructor reaches the world through the UI system,
 * which must still exist then.
 */
#include "engine/ui/UiInputFeed.h"

#include <SDL.h>

#include "engine/input/InputService.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

constexpr int kLeftMouse = 0;
enum PadSlot { kPadUp, kPadDown, kPadLeft, kPadRight, kPadSouth };

UiTouchPhase PhaseOf(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return UiTouchPhase::Began;
    case TouchPhase::Moved: return UiTouchPhase::Moved;
    case TouchPhase::Stationary: return UiTouchPhase::Stationary;
    case TouchPhase::Ended: return UiTouchPhase::Ended;
  }
  return UiTouchPhase::Ended;
}

}  // namespace

UiInputFeed::UiInputFeed(UiSystem& ui, InputService& input) : ui_(ui), input_(input) {
  // Start from the devices as they are: earlier presses are not this frame's.
  const InputDevices& devices = input_.input().Devices();
  mouseDowns_ = devices.MouseButton(kLeftMouse).downCount;
  mouseUps_ = devices.MouseButton(kLeftMouse).upCount;
  wheel_ = devices.MouseTotal(MouseAxis::WheelY);
  // Same order as PadSlot, because Read looks up padSeen_ by those names.
  const int pads[5] = {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                       SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A};
  for (int i = 0; i < 5; ++i) padSeen_[i] = devices.GamepadButton(pads[i]).downCount;
  // Hooked last, so the recorded totals are in place before the first Read. The callback captures
  // this, so the hook must be removed before the feed is gone.
  hook_ = ui_.world().AddPhaseHook(FramePhase::PlatformEvents, [this] { ui_.SetInput(Read()); });
}

UiInputFeed::~UiInputFeed() { ui_.world().RemovePhaseHook(hook_); }

bool UiInputFeed::PadPressed(const InputDevices& devices, int button, std::uint32_t& seen) {
  const std::uint32_t downs = devices.GamepadButton(button).downCount;
  // Any difference counts as one press: with seen at 3 and downs at 5 the result is a single true,
  // and seen becomes 5. Testing for inequality also holds when the unsigned count wraps to zero.
  const bool pressed = downs != seen;
  seen = downs;
  return pressed;
}

UiInput UiInputFeed::Read() {
  const InputDevices& devices = input_.input().Devices();
  UiInput in;
  const ButtonState& left = devices.MouseButton(kLeftMouse);
  in.pointerPresent = ui_.world().platform() == RuntimePlatform::Desktop && !devices.MouseAsTouch();
  in.pointerPosition = devices.MousePosition();
  in.pointerPressed = left.downCount != mouseDowns_;
  in.pointerReleased = left.upCount != mouseUps_;
  mouseDowns_ = left.downCount;
  mouseUps_ = left.upCount;
  const double wheel = devices.MouseTotal(MouseAxis::WheelY);
  // Subtracted as doubles before narrowing, so a large running total does not swallow a small
  // step.
  in.scrollDelta = Vec2(0.0f, static_cast<float>(wheel - wheel_));
  wheel_ = wheel;
  // The totals were already recorded above, so a click made while the pointer is absent is dropped
  // and does not surface when it returns.
  if (!in.pointerPresent) in.pointerPressed = in.pointerReleased = false;

  for (const Touch& touch : devices.Touches().Touches())
    in.AddTouch(UiTouch{touch.fingerId, touch.position, PhaseOf(touch.phase)});

  // The pad buttons are polled before any choice is made. Called inside the conditions below,
  // PadPressed could be skipped by short-circuiting, and its press would show up in a later frame.
  const bool padUp = PadPressed(devices, SDL_CONTROLLER_BUTTON_DPAD_UP, padSeen_[kPadUp]);
  const bool padDown = PadPressed(devices, SDL_CONTROLLER_BUTTON_DPAD_DOWN, padSeen_[kPadDown]);
  const bool padLeft = PadPressed(devices, SDL_CONTROLLER_BUTTON_DPAD_LEFT, padSeen_[kPadLeft]);
  const bool padRight = PadPressed(devices, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, padSeen_[kPadRight]);
  const bool padSouth = PadPressed(devices, SDL_CONTROLLER_BUTTON_A, padSeen_[kPadSouth]);
  // One step per frame: when several directions arrive together, the order is up, down, left,
  // right.
  if (devices.KeyPressedThisFrame(SDL_SCANCODE_UP) || padUp) in.navigate = NavDirection::Up;
  else if (devices.KeyPressedThisFrame(SDL_SCANCODE_DOWN) || padDown) in.navigate = NavDirection::Down;
  else if (devices.KeyPressedThisFrame(SDL_SCANCODE_LEFT) || padLeft) in.navigate = NavDirection::Left;
  else if (devices.KeyPressedThisFrame(SDL_SCANCODE_RIGHT) || padRight) in.navigate = NavDirection::Right;
  // SDL's stick y grows downwards; the UI's grows upwards.
  in.navigationAxis =
      Vec2(devices.GamepadAxis(SDL_CONTROLLER_AXIS_LEFTX), -devices.GamepadAxis(SDL_CONTROLLER_AXIS_LEFTY));
  in.submit = devices.KeyPressedThisFrame(SDL_SCANCODE_RETURN) || devices.KeyPressedThisFrame(SDL_SCANCODE_KP_ENTER) ||
              padSouth;
  return in;
}

}  // namespace engine
