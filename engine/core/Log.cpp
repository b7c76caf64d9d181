/*
 * Sends each line to stderr, an optional file and the live captures. The public log functions add
 * their prefix or test the verbose flag and then meet in WriteLogLine, which reads one shared
 * LogState. Write failures are remembered there as a flag, not returned to the caller that logged.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

// Function-local, so the list exists at first use, even for a capture built during static
// initialization.
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}

struct LogState {
  std::FILE* file = nullptr;
  bool fileFailed = false;  // a line to `file` was lost
  bool console = true;
  bool verbose = false;
  ~LogState() {
    if (file) std::fclose(file);
  }
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void WriteLogLine(std::string_view line) {
  LogState& state = State();
  if (state.console) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (state.file) {
    // A line counts as written only if text, newline and flush all succeed. Flushing per line
    // brings a full disk to light now and not at some later write.
    const bool written = std::fwrite(line.data(), 1, line.size(), state.file) == line.size() &&
                         std::fputc('\n', state.file) != EOF && std::fflush(state.file) == 0;
    // The flag is sticky: later good lines don't clear it, only a request to open another file
    // does.
    if (!written) state.fileFailed = true;
  }
  for (LogCapture* capture : Captures()) capture->lines_.emplace_back(line);
}

void Log(std::string_view line) { WriteLogLine(line); }
void LogWarning(std::string_view line) { WriteLogLine(fmt::format("warning: {}", line)); }
void LogError(std::string_view line) { WriteLogLine(fmt::format("error: {}", line)); }

bool SetLogFile(const std::string& path) {
  LogState& state = State();
  if (state.file) {
    // Closing can fail too, when buffered data can't be written out. Closing with an empty path
    // leaves the flag readable afterwards.
    if (std::fclose(state.file) != 0) state.fileFailed = true;
    state.file = nullptr;
  }
  if (path.empty()) return true;
  state.fileFailed = false;
  state.file = std::fopen(path.c_str(), "a");
  if (!state.file) {
    // The file pointer is null here, so this error reaches only the console and the captures.
    LogError(fmt::format("cannot open log file {}", path));
    return false;
  }
  return true;
}

bool LogFileFailed() { return State().fileFailed; }

void SetConsoleLogging(bool enabled) { State().console = enabled; }

void SetVerboseLogging(bool enabled) { State().verbose = enabled; }
bool VerboseLogging() { return State().verbose; }
void LogVerbose(std::string_view line) {
  if (State().verbose) WriteLogLine(line);
}

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
  auto& captures = Captures();
  // Removal is by address, so captures may end in any order, not just innermost first.
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace engine
