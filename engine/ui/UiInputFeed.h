#pragma once
// UiInputFeed: hands the UI each frame's input from the input service's devices, at the
// platform events of the frame (after the service has applied them, so make the feed after
// the InputService), for the UI system to process at the frame input:
// - the mouse (desktop, unless mouse-as-touch is on): position, left button presses and
//   releases, wheel steps;
// - the frame's touch list;
// - navigation steps from the arrow keys and the gamepad d-pad, the left stick as the held
//   navigation axis, and submit from Enter, keypad Enter and the gamepad's south button.
// Main thread only.
#include <cstdint>

#include "engine/core/World.h"
#include "engine/ui/UiInput.h"

namespace engine {

class InputDevices;
class InputService;
class UiSystem;

class UiInputFeed {
 public:
  UiInputFeed(UiSystem& ui, InputService& input);
  ~UiInputFeed();
  UiInputFeed(const UiInputFeed&) = delete;
  UiInputFeed& operator=(const UiInputFeed&) = delete;

  // The UI input of the devices' current frame (what the hook hands over). Each call consumes
  // the presses it reports.
  UiInput Read();

 private:
  bool PadPressed(const InputDevices& devices, int button, std::uint32_t& seen);

  UiSystem& ui_;
  InputService& input_;
  PhaseHookId hook_ = 0;
  std::uint32_t mouseDowns_ = 0;
  std::uint32_t mouseUps_ = 0;
  double wheel_ = 0.0;
  std::uint32_t padSeen_[5] = {};  // d-pad up, down, left, right, south
};

}  // namespace engine
