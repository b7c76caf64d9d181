#pragma once
// UiInput: one frame of the input the UI reacts to, filled by the input layer (or a test) and
// handed to UiSystem::SetInput. Positions are pixels with the origin at the bottom left.
// Fixed-size storage: filling and copying it allocates nothing.
#include <array>
#include <cstdint>

#include "engine/core/MathUtil.h"

namespace engine {

enum class NavDirection : std::uint8_t { None, Up, Down, Left, Right };

enum class UiTouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

struct UiTouch {
  int fingerId = 0;                          // stable while the finger is down
  Vec2 position{0.0f};                       // pixels, origin bottom left
  UiTouchPhase phase = UiTouchPhase::Began;  // a cancelled touch is Ended
};

struct UiInput {
  static constexpr int kMaxTouches = 16;

  // The mouse (or any pointer with one button).
  bool pointerPresent = false;  // false: no mouse this frame (nothing is hovered)
  Vec2 pointerPosition{0.0f};
  bool pointerPressed = false;   // the button went down this frame
  bool pointerReleased = false;  // the button went up this frame
  Vec2 scrollDelta{0.0f};        // wheel notches this frame; +y scrolls the content up

  std::array<UiTouch, kMaxTouches> touches{};
  int touchCount = 0;

  // One navigation step this frame: an arrow key or d-pad press.
  NavDirection navigate = NavDirection::None;
  // A held analogue direction (gamepad stick), each axis in [-1, 1]; the current event router
  // turns it into steps with its repeat delay and rate.
  Vec2 navigationAxis{0.0f};
  // Submit pressed this frame (Enter, gamepad south button).
  bool submit = false;

  // Appends a touch; false (and nothing added) when kMaxTouches are listed already.
  bool AddTouch(const UiTouch& touch) {
    if (touchCount >= kMaxTouches) return false;
    touches[static_cast<std::size_t>(touchCount++)] = touch;
    return true;
  }
};

}  // namespace engine
