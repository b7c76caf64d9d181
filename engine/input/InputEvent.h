#pragma once
// One device change as the input devices apply it. The SDL layer turns platform events into
// these; tests and input replays construct them directly. Plain data, so a recording stores it
// field by field.
#include <cstdint>

namespace engine {

struct InputEvent {
  enum class Kind : std::uint8_t {
    Key,                  // element = SDL scancode, value 1 down / 0 up
    MouseButton,          // element = 0 left, 1 middle, 2 right, 3 x1, 4 x2; value 1 / 0
    MouseMotion,          // x, y = new position (pixels, bottom-left origin); dx, dy = motion
    MouseWheel,           // dx = steps right, dy = steps away from the user
    GamepadConnected,     // device = slot
    GamepadDisconnected,  // device = slot
    GamepadButton,        // device = slot, element = SDL_GameControllerButton, value 1 / 0
    GamepadAxis,          // device = slot, element = SDL_GameControllerAxis, value -1..1 (triggers 0..1)
    TouchDown,            // device = platform finger id, x, y = position (pixels, bottom-left origin)
    TouchMove,            // as TouchDown
    TouchUp,              // as TouchDown
    TouchCancel,          // as TouchDown; the touch list reports it as ended
    Gyro,                 // value = rate about the screen's up axis (rad/s, positive turns left);
                          // x, y, dx = the device's own rates about its x, y, z axes (rad/s)
  };
  static constexpr int kKindCount = 13;

  Kind kind = Kind::Key;
  std::int64_t device = 0;
  int element = 0;
  float value = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
  float dx = 0.0f;
  float dy = 0.0f;

  static InputEvent KeyEvent(int scancode, bool down) { return {Kind::Key, 0, scancode, down ? 1.0f : 0.0f}; }
  static InputEvent MouseButtonEvent(int button, bool down) {
    return {Kind::MouseButton, 0, button, down ? 1.0f : 0.0f};
  }
  static InputEvent MouseMotionEvent(float posX, float posY, float motionX, float motionY) {
    return {Kind::MouseMotion, 0, 0, 0.0f, posX, posY, motionX, motionY};
  }
  static InputEvent MouseWheelEvent(float stepsX, float stepsY) {
    return {Kind::MouseWheel, 0, 0, 0.0f, 0.0f, 0.0f, stepsX, stepsY};
  }
  static InputEvent GamepadConnectedEvent(int slot, bool connected) {
    return {connected ? Kind::GamepadConnected : Kind::GamepadDisconnected, slot};
  }
  static InputEvent GamepadButtonEvent(int slot, int button, bool down) {
    return {Kind::GamepadButton, slot, button, down ? 1.0f : 0.0f};
  }
  static InputEvent GamepadAxisEvent(int slot, int axis, float value) { return {Kind::GamepadAxis, slot, axis, value}; }
  static InputEvent GyroEvent(float screenUpRate, float deviceX, float deviceY, float deviceZ) {
    return {Kind::Gyro, 0, 0, screenUpRate, deviceX, deviceY, deviceZ};
  }
  static InputEvent TouchEvent(Kind kind, std::int64_t finger, float posX, float posY) {
    return {kind, finger, 0, 0.0f, posX, posY};
  }
};

}  // namespace engine
