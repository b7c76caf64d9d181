/*
 * Writes input events, samples and tags to a text file as they happen, ending with a line of
 * totals. Write errors do not interrupt the run: they collect in failed_, which stops further
 * writes and is reported by Close. Once closed, the recorder ignores further events and samples.
 */
#include "engine/input/InputRecorder.h"

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<InputRecorder> InputRecorder::Create(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    LogError(fmt::format("input: cannot write the recording {}", path));
    return nullptr;
  }
  std::unique_ptr<InputRecorder> recorder(new InputRecorder(file, path));
  // A failed header write still returns a recorder; the failure shows up in Close.
  recorder->failed_ = std::fprintf(file, "%s\n", InputRecorder::kFileHeader) < 0;
  return recorder;
}

InputRecorder::~InputRecorder() { Close(); }

// Writes nothing itself; the first Record of the frame emits the F line.
void InputRecorder::BeginFrame(std::int64_t frame) {
  frame_ = frame;
  frameWritten_ = false;
}

void InputRecorder::Record(const InputEvent& e) {
  if (!file_) return;
  if (!frameWritten_) {
    // Only frames with events get a line; the replay treats missing frames as empty.
    failed_ = failed_ || std::fputs(fmt::format("F {}\n", frame_).c_str(), file_) < 0;
    frameWritten_ = true;
    ++frames_;
  }
  const std::string line = fmt::format("E {} {} {} {} {} {} {} {}\n", static_cast<int>(e.kind), e.device, e.element,
                                       e.value, e.x, e.y, e.dx, e.dy);
  failed_ = failed_ || std::fputs(line.c_str(), file_) < 0;
  ++events_;
}

void InputRecorder::RecordSample(std::int64_t step, const InputSample& s) {
  if (!file_) return;
  const std::string line = fmt::format("S {} {} {} {} {}\n", step, s.values[0], s.values[1], s.values[2], s.flags);
  failed_ = failed_ || std::fputs(line.c_str(), file_) < 0;
  ++samples_;
}

// The key ends at the first space when read back, and a line break would split the record, hence
// the checks. True means the tag is well formed, not that it reached the disk.
bool InputRecorder::Tag(std::string_view key, std::string_view value) {
  if (key.empty() || key.find_first_of(" \t\r\n") != std::string_view::npos ||
      value.find_first_of("\r\n") != std::string_view::npos)
    return false;
  if (!file_) return true;
  failed_ = failed_ || std::fputs(fmt::format("T {} {}\n", key, value).c_str(), file_) < 0;
  return true;
}

// May be called again: later calls, including the destructor's, return the first outcome without
// logging twice.
bool InputRecorder::Close() {
  if (!file_) return !failed_;
  const std::string end = samples_ > 0 ? fmt::format("end {} {} {}\n", frames_, events_, samples_)
                                       : fmt::format("end {} {}\n", frames_, events_);
  failed_ = failed_ || std::fputs(end.c_str(), file_) < 0;
  // fclose stands first so that it runs even after an earlier failure; it also flushes buffered
  // text, so it can be the first call to notice a full disk.
  failed_ = std::fclose(file_) != 0 || failed_;
  file_ = nullptr;
  if (failed_) LogError(fmt::format("input: writing the recording {} failed", path_));
  return !failed_;
}

}  // namespace engine
