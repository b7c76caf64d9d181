#pragma once
// A frame counter and the completion queue it drives, standing in for the engine's frame.
#include "engine/services/CompletionQueue.h"

#include <cstdint>

namespace engine::testing {

struct Frames {
  std::uint64_t frame = 1;
  CompletionQueue queue{[this] { return frame; }};

  // Ends the current frame and pumps at the start of the next one.
  void Next(int count = 1) {
    for (int i = 0; i < count; ++i) {
      ++frame;
      queue.Pump();
    }
  }
};

}  // namespace engine::testing
