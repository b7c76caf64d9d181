#pragma once
// An input recording (the format is described in InputRecorder.h) read back whole and checked
// before use: a file with any fault is refused with the line at fault.
#include "engine/input/InputEvent.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A recording read back whole and checked before use.
class InputReplay {
 public:
  struct Load {
    std::unique_ptr<InputReplay> replay;  // set only when `error` is empty
    std::string error;                    // "file:line: reason"
  };
  // Reads a regular file of at most 256 MiB, its first line before the rest; a folder, pipe or
  // device is refused without being read.
  static Load Read(const std::string& path);
  // Lines end in "\n" or "\r\n"; every number must be finite.
  static Load Parse(const std::string& text, const std::string& file);

  // The events recorded for `frame`, in their order (empty for frames without events).
  std::span<const InputEvent> EventsFor(std::int64_t frame) const;
  // The last frame that has events (0 when none).
  std::int64_t LastFrame() const { return frames_.empty() ? 0 : frames_.back().frame; }
  std::size_t EventCount() const { return events_.size(); }

 private:
  struct Frame {
    std::int64_t frame = 0;
    std::size_t first = 0;
    std::size_t count = 0;
  };
  std::vector<Frame> frames_;
  std::vector<InputEvent> events_;
};

}  // namespace engine
