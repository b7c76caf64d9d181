// squadfall: the game program. Windowed by default; --headless runs the same game without
// window or sound on a fixed frame step, for tests, benchmarks and simulation.
#include <filesystem>
#include <system_error>

#include "app/GameRunner.h"
#include "app/ProgramOptions.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  auto parsed = ParseProgramOptions(argc, argv);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  ProgramOptions options = std::get<ProgramOptions>(parsed);

  if (!options.logFile.empty() && !engine::SetLogFile(options.logFile)) return 2;
  if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
  std::error_code error;
  std::filesystem::create_directories(options.dataDir, error);
  if (error) {
    engine::LogError(fmt::format("cannot create the data folder {}: {}", options.dataDir, error.message()));
    return 2;
  }
  return RunGame(options);
}
