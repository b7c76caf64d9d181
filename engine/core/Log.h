#pragma once
// Plain-line logging. Every line goes to stderr, to the log file when one is set, and to
// every active LogCapture. Lines carry no level except the warning and error forms, which
// prefix "warning: " and "error: ". Verbose lines (the program's --verbose) are written like any
// other, but only while verbose logging is on; callers test VerboseLogging() before building
// one, so a quiet run pays nothing for them. Main thread only.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

void Log(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);

template <typename... Args>
void Logf(fmt::format_string<Args...> format, Args&&... args) {
  Log(fmt::format(format, std::forward<Args>(args)...));
}

// Also writes every line to `path` (appending). Returns false, and logs why, when the
// file cannot be opened. An empty path closes the file.
bool SetLogFile(const std::string& path);
// True once a line could not be written whole to the current log file (a full disk): the
// program ends with a failure status instead of reporting success.
bool LogFileFailed();

// Switches the verbose lines on or off (off at start).
void SetVerboseLogging(bool enabled);
bool VerboseLogging();
// Writes `line` when verbose logging is on; nothing otherwise.
void LogVerbose(std::string_view line);

// Silences the console while true (captures and the file still receive lines). For tests
// and benchmarks that produce expected noise.
void SetConsoleLogging(bool enabled);

// Collects every line logged while it lives; captures nest (all active ones receive lines).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // Number of captured lines that contain `text`.
  int Count(std::string_view text) const;
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  void Clear() { lines_.clear(); }

 private:
  friend void WriteLogLine(std::string_view);
  std::vector<std::string> lines_;
};

}  // namespace engine
