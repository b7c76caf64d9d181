#pragma once
// Input recordings: every device event of a run with the frame it arrived in, so the run can be
// fed the same input again. A text file:
//
//   squadfall-input 1
//   F 12                                  events of frame 12 follow
//   E <kind> <device> <element> <value> <x> <y> <dx> <dy>
//   end <frames> <events>                 written last; a file without it is truncated
//
// Frames are the World's frame count at the platform-events phase (the first frame is 1) and
// never decrease; kinds are InputEvent::Kind numbers; floats are written so they read back
// bit for bit. A recording replayed into a headless run with the same seed reproduces the run.
#include "engine/input/InputEvent.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Writes a recording as the run goes.
class InputRecorder {
 public:
  // Creates (or truncates) `path`; nullptr, with a log line, when it cannot be written.
  static std::unique_ptr<InputRecorder> Create(const std::string& path);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Starts frame `frame` (call once per frame, frames increasing).
  void BeginFrame(std::int64_t frame);
  void Record(const InputEvent& event);
  // Writes the end line and closes; returns false (logged) on a write error. The destructor
  // closes too.
  bool Close();

 private:
  InputRecorder(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
  std::FILE* file_ = nullptr;
  std::string path_;
  std::int64_t frame_ = 0;
  bool frameWritten_ = false;
  std::int64_t frames_ = 0;
  std::int64_t events_ = 0;
  bool failed_ = false;
};

// A recording read back whole and checked before use.
class InputReplay {
 public:
  struct Load {
    std::unique_ptr<InputReplay> replay;  // set only when `error` is empty
    std::string error;                    // "file:line: reason"
  };
  static Load Read(const std::string& path);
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
