/*
 * Sends each log line to stderr, an optional file and the live LogCapture objects. Warnings and
 * errors gain a prefix, then take the same route through WriteLogLine. The sinks are
 * function-local statics built on first use, so logging also works during static initialization
 * elsewhere.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}

struct LogState {
  std::FILE* file = nullptr;
  bool console = true;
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
    std::fwrite(line.data(), 1, line.size(), state.file);
    std::fputc('\n', state.file);
    // Flushing per line hands it to the system at once, so a later crash of the process does not
    // lose it.
    std::fflush(state.file);
  }
  for (LogCapture* capture : Captures()) capture->lines_.emplace_back(line);
}

void Log(std::string_view line) { WriteLogLine(line); }
void LogWarning(std::string_view line) { WriteLogLine(fmt::format("warning: {}", line)); }
void LogError(std::string_view line) { WriteLogLine(fmt::format("error: {}", line)); }

bool SetLogFile(const std::string& path) {
  LogState& state = State();
  // The old file is closed before the new one is tried, so a failed open leaves no file and its
  // error reaches only the other sinks.
  if (state.file) {
    std::fclose(state.file);
    state.file = nullptr;
  }
  if (path.empty()) return true;
  state.file = std::fopen(path.c_str(), "a");
  if (!state.file) {
    LogError(fmt::format("cannot open log file {}", path));
    return false;
  }
  return true;
}

void SetConsoleLogging(bool enabled) { State().console = enabled; }

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
  auto& captures = Captures();
  // Removal is by address, so captures may end in any order.
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
    return l.find(text) != std::string::npos;
  }));
}

}  // namespace engine
