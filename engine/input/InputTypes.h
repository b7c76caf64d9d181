#pragma once
// Small value types shared by the input devices, the action map and its readers.
#include <cstdint>

namespace engine {

// The update loop an action evaluation belongs to. Edges (pressed, released, short and long
// presses) and relative motion are tracked per loop, so each loop sees a press exactly once.
enum class InputLoop : std::uint8_t { FixedStep = 0, Frame = 1 };
inline constexpr int kInputLoopCount = 2;

// Kinds of controller a player's input comes from.
enum class ControllerType : std::uint8_t { None, Keyboard, Mouse, Gamepad, Custom };

// One controller: its type and its index among controllers of that type (gamepad slot, custom
// controller index in the action map; 0 for the keyboard and the mouse).
struct ControllerId {
  ControllerType type = ControllerType::None;
  int index = 0;
  bool operator==(const ControllerId&) const = default;
};

// Lower-case name of a controller type ("keyboard", "mouse", "gamepad", "custom", "none").
const char* ControllerTypeName(ControllerType type);

// Mouse buttons in the order the action map names them: left, middle, right, x1, x2.
inline constexpr int kMouseButtonCount = 5;
// Relative mouse axes: motion in pixels (x right, y up) and wheel steps (x right, y away).
enum class MouseAxis : std::uint8_t { X = 0, Y = 1, WheelX = 2, WheelY = 3 };
inline constexpr int kMouseAxisCount = 4;

// A digital element: whether it is down now, and how many times it went down and up since the
// program started. Readers compare the counters with the values they saw last, so a press and
// release between two evaluations is still seen once.
struct ButtonState {
  bool down = false;
  std::uint32_t downCount = 0;
  std::uint32_t upCount = 0;

  // Records a new level; counts a transition only when the level changes.
  void Set(bool isDown) {
    if (isDown == down) return;
    down = isDown;
    if (isDown) {
      ++downCount;
    } else {
      ++upCount;
    }
  }
};

}  // namespace engine
