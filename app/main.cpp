// squadfall: the game program. Windowed by default; --headless runs the same game without
// window or sound on a fixed frame step, for tests, benchmarks and simulation.
#include <optional>
#include <string>

#include "app/GameRunner.h"
#include "app/OutputPlaces.h"
#include "app/ProgramOptions.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"

int main(int argc, char** argv) {
  auto parsed = ParseProgramOptions(argc, argv);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  ProgramOptions options = std::get<ProgramOptions>(parsed);

  // Every output's place is checked before anything runs (see OutputPlaces.h).
  if (std::optional<std::string> problem = CheckOutputPlaces(options)) {
    engine::Log(*problem);
    return 2;
  }
  if (!options.logFile.empty() && !engine::SetLogFile(options.logFile)) return 2;
  engine::SetVerboseLogging(options.verbose);
  if (options.dataDir.empty()) {
    auto folder = engine::DefaultDataDirectory("squadfall");
    if (!folder) {
      engine::Log("squadfall: no home folder is known for saved data; pass --data-dir DIR");
      return 2;
    }
    options.dataDir = folder->string();
  }
  std::string reason;
  if (!engine::EnsureDataDirectory(options.dataDir, reason)) {
    engine::Log(fmt::format("squadfall: cannot use the data folder {}: {}", options.dataDir, reason));
    return 2;
  }
  int status = RunGame(options);
  if (engine::LogFileFailed()) {
    engine::Log(fmt::format("squadfall: writing the log file {} failed", options.logFile));
    if (status == 0) status = 1;
  }
  return status;
}
