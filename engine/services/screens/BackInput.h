#pragma once
// BackInput: the "back" presses of the devices, read outside the action map: Escape, the
// platform's back key and the gamepad's east button (B). It reads the current input service
// (InputService::Current()); without one nothing is ever pressed. Main thread only.
#include <cstdint>

namespace engine {

class InputService;

class BackInput {
 public:
  // True when a back key or button went down since the last call (at most once per call).
  // Call once per frame, after the frame's device events (from FramePhase::FrameInput on).
  bool Pressed();

 private:
  InputService* service_ = nullptr;  // the service last read; compared by identity only
  std::uint32_t padDowns_ = 0;       // east-button presses counted by that service
};

}  // namespace engine
