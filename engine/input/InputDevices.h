#pragma once
// The state of every input device: keyboard, mouse, game controllers and touches. It changes
// only through Apply, so the SDL layer, tests and input replays drive it the same way.
//
// Per frame: BeginFrame(time), Apply each event of the frame, EndFrame() (publishes the touch
// list). Readers of relative motion and button edges compare the running totals with what they
// saw last; nothing here is cleared per frame.
#include "engine/input/InputEvent.h"
#include "engine/input/InputTypes.h"
#include "engine/input/TouchInput.h"

#include <glm/vec2.hpp>

#include <array>

namespace engine {

class InputDevices {
 public:
  static constexpr int kMaxGamepads = 8;
  static constexpr int kGamepadButtonCount = 21;  // SDL_CONTROLLER_BUTTON_MAX
  static constexpr int kGamepadAxisCount = 6;     // SDL_CONTROLLER_AXIS_MAX
  static constexpr int kKeyCount = 512;           // SDL_NUM_SCANCODES
  // An analog gamepad element must pass this magnitude to make its pad the last active one.
  static constexpr float kActivityThreshold = 0.25f;
  // Platform finger id used for the mouse while mouse-as-touch is on.
  static constexpr std::int64_t kMouseFinger = -0x7fffffffffffffffLL;

  // Starts a frame at `time` (seconds of unscaled time, non-decreasing).
  void BeginFrame(double time);
  // Applies one device change. Elements or slots out of range are ignored.
  void Apply(const InputEvent& event);
  // Ends the frame's changes and publishes the touch list.
  void EndFrame();

  // Mouse-as-touch: while on, the left mouse button and the pointer drive one touch, and the
  // mouse as a controller sees no buttons, motion or wheel. Turning it off lifts that touch.
  void SetMouseAsTouch(bool on);
  bool MouseAsTouch() const { return mouseAsTouch_; }
  // The player plays by touch: mouse-as-touch is on, the platform is a touch device (phones and
  // tablets; set by the SDL layer), or a real finger has touched the screen since the start.
  bool TouchInUse() const { return mouseAsTouch_ || touchPlatform_ || fingerSeen_; }
  void SetTouchPlatform(bool touchPlatform) { touchPlatform_ = touchPlatform; }

  const ButtonState& Key(int scancode) const;
  // The key went down / up during this frame's events (keys read outside the action map, such
  // as a back key or a skip key in a frame update).
  bool KeyPressedThisFrame(int scancode) const;
  bool KeyReleasedThisFrame(int scancode) const;
  const ButtonState& MouseButton(int button) const;
  // Pointer position in pixels, origin bottom left.
  glm::vec2 MousePosition() const { return mousePosition_; }
  // Total motion on a relative mouse axis since start (pixels, or wheel steps).
  double MouseTotal(MouseAxis axis) const { return mouseTotals_[static_cast<int>(axis)]; }

  bool GamepadConnected(int slot) const;
  // A button over all connected pads: down while any pad holds it; the counters add up the
  // transitions of every pad.
  const ButtonState& GamepadButton(int button) const;
  // An axis over all connected pads: the value of largest magnitude (sticks -1..1 with y
  // positive down as SDL reports it, triggers 0..1).
  float GamepadAxis(int axis) const;
  // One pad's element; disconnected pads read released and 0.
  bool GamepadButtonDown(int slot, int button) const;
  float GamepadAxisValue(int slot, int axis) const;

  // The last gyroscope reading: the rate about the screen's up axis (rad/s, positive turns
  // left) and whether any reading arrived. A rate holds until the next reading.
  float GyroScreenUpRate() const { return gyroScreenUpRate_; }
  bool GyroSeen() const { return gyroSeen_; }

  // The per-frame touch list (see TouchInput).
  const TouchInput& Touches() const { return touches_; }

  // The controller whose element most recently changed away from its rest value; None until
  // any did.
  ControllerId LastActive() const { return lastActive_; }
  // Records activity of a controller (custom controllers call this when written).
  void MarkActive(ControllerId controller) { lastActive_ = controller; }

 private:
  struct Gamepad {
    bool connected = false;
    std::array<bool, kGamepadButtonCount> buttons{};
    std::array<float, kGamepadAxisCount> axes{};
  };

  void ApplyMouse(const InputEvent& event);
  void ApplyGamepad(const InputEvent& event);
  void SetGamepadButton(int slot, int button, bool down);
  void RefreshAggregateButton(int button);

  std::array<ButtonState, kKeyCount> keys_{};
  std::array<std::uint32_t, kKeyCount> keyDownFrame_{};  // frame number of the last press
  std::array<std::uint32_t, kKeyCount> keyUpFrame_{};    // frame number of the last release
  std::uint32_t frame_ = 0;                              // frames begun
  std::array<ButtonState, kMouseButtonCount> mouseButtons_{};
  glm::vec2 mousePosition_{0.0f};
  std::array<double, kMouseAxisCount> mouseTotals_{};
  std::array<Gamepad, kMaxGamepads> gamepads_{};
  std::array<ButtonState, kGamepadButtonCount> gamepadButtons_{};
  TouchInput touches_;
  float gyroScreenUpRate_ = 0.0f;
  bool gyroSeen_ = false;
  bool touchPlatform_ = false;
  bool fingerSeen_ = false;
  bool mouseAsTouch_ = false;
  bool mouseFingerDown_ = false;
  ControllerId lastActive_{};
};

}  // namespace engine
