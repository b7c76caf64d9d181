#pragma once
// The squadfall command line. Parse returns the options, or the exit status to end with
// (0 after --help or --version, 2 for bad arguments, having printed one line saying which).
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

struct ProgramOptions {
  bool headless = false;
  std::optional<std::int64_t> frames;  // stop after this many frames
  std::uint64_t seed = 1;
  std::string dataDir;  // empty: the XDG default
  std::string logFile;
};

std::variant<ProgramOptions, int> ParseProgramOptions(int argc, char** argv);
