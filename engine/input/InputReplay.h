#pragma once
// An input recording (the format is described in InputRecorder.h) read back whole and checked
// before use: a file with any fault is refused with the line at fault.
#include "engine/input/InputEvent.h"
#include "engine/input/InputSample.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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
  // The sample recorded for physics step `step`, or null.
  const InputSample* SampleFor(std::int64_t step) const;
  std::size_t SampleCount() const { return samples_.size(); }
  // The value of the tag `key`, when the recording has it.
  std::optional<std::string> Tag(std::string_view key) const;

 private:
  struct Frame {
    std::int64_t frame = 0;
    std::size_t first = 0;
    std::size_t count = 0;
  };
  std::vector<Frame> frames_;
  std::vector<InputEvent> events_;
  std::vector<std::pair<std::int64_t, InputSample>> samples_;  // by increasing step
  std::map<std::string, std::string, std::less<>> tags_;
};

}  // namespace engine
