// The log file: a line that cannot be written is not lost silently; verbose lines reach it only
// while verbose logging is on.
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(LogFile, ALineThatCannotBeWrittenMarksTheFileAsFailed) {
  SetConsoleLogging(false);
  ASSERT_TRUE(SetLogFile("/dev/full"));  // opens like any file; every write fails
  EXPECT_FALSE(LogFileFailed()) << "nothing was lost yet";
  Log("a line for a full disk");
  EXPECT_TRUE(LogFileFailed());
  SetLogFile("");
  EXPECT_TRUE(LogFileFailed()) << "closing does not forget the loss";
  SetConsoleLogging(true);
}

TEST(LogFile, LinesWrittenWholeLeaveItSound) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("sf_log_" + std::to_string(getpid()) + ".log");
  std::filesystem::remove(path);
  SetConsoleLogging(false);
  ASSERT_TRUE(SetLogFile(path.string()));
  Log("first");
  EXPECT_FALSE(LogFileFailed());
  SetLogFile("");
  SetConsoleLogging(true);
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "first");
  std::filesystem::remove(path);
}

TEST(LogFile, VerboseLinesAreWrittenOnlyWhileVerboseLoggingIsOn) {
  SetConsoleLogging(false);
  LogCapture capture;
  ASSERT_FALSE(VerboseLogging()) << "off at start";
  LogVerbose("quiet detail");
  SetVerboseLogging(true);
  LogVerbose("loud detail");
  Log("plain line");
  SetVerboseLogging(false);
  LogVerbose("quiet again");
  SetConsoleLogging(true);
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"loud detail", "plain line"}));
}

}  // namespace
}  // namespace engine
