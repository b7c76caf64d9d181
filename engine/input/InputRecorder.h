#pragma once
// Input recordings: every device event of a run with the frame it arrived in, so the run can be
// fed the same input again. A text file:
//
//   squadfall-input 1
//   F 12                                  events of frame 12 follow
//   E <kind> <device> <element> <value> <x> <y> <dx> <dy>
//   S <step> <v0> <v1> <v2> <flags>       an input source's sample for physics step <step>
//   T <key> <value>                       a tag: what made the recording (key without spaces)
//   end <frames> <events> [<samples>]     written last; a file without it is truncated
//
// Frames are the World's frame count at the platform-events phase (the first frame is 1); only
// frames with events get a line, in increasing order; kinds are InputEvent::Kind numbers. Steps
// are the input service's count of physics steps (the first step is 1), increasing; samples
// and tags may stand anywhere before the end line, and the end line counts samples only when
// there are some (so recordings without them read as before). Floats are written so they read
// back bit for bit. A recording replayed into a headless run with the same seed reproduces the
// run.
#include "engine/input/InputEvent.h"
#include "engine/input/InputSample.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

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
  // Records `sample` for physics step `step` (steps increasing).
  void RecordSample(std::int64_t step, const InputSample& sample);
  // Writes the tag `key` = `value`. False (nothing written) when the key is empty or holds a
  // space or line break, or the value holds a line break.
  bool Tag(std::string_view key, std::string_view value);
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
  std::int64_t samples_ = 0;
  bool failed_ = false;
};

}  // namespace engine
