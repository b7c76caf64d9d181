#pragma once
// Input recordings: every device event of a run with the frame it arrived in, so the run can be
// fed the same input again. A text file:
//
//   squadfall-input 1
//   F 12                                  events of frame 12 follow
//   E <kind> <device> <element> <value> <x> <y> <dx> <dy>
//   end <frames> <events>                 written last; a file without it is truncated
//
// Frames are the World's frame count at the platform-events phase (the first frame is 1); only
// frames with events get a line, in increasing order; kinds are InputEvent::Kind numbers; floats are written so they read back
// bit for bit. A recording replayed into a headless run with the same seed reproduces the run.
#include "engine/input/InputEvent.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace engine {

// Writes a recording as the run goes.
class InputRecorder {
 public:
  // The first line of every recording.
  static constexpr const char* kFileHeader = "squadfall-input 1";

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

}  // namespace engine
