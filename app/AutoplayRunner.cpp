#include "app/AutoplayRunner.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/GameStack.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/bot/AutoplayPilot.h"
#include "game/bot/AutoplayReport.h"
#include "game/run/InstanceSessionManager.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

std::string Bar(double done, int width) {
  const int filled = static_cast<int>(done * width + 0.5);
  return std::string(static_cast<std::size_t>(filled), '#') + std::string(static_cast<std::size_t>(width - filled), '.');
}

std::string RunLine(int run, int runs, const InputSystem::AutoplayPilot& pilot) {
  return fmt::format("run {}/{} {:<10} round {:>2}  kills {:>3}  health {:>3.0f}%", run, runs,
                     pilot.record().world, pilot.round(), pilot.record().Kills(), pilot.healthShare() * 100.0f);
}

// The program's resident memory in MiB (Linux), or -1 where it cannot be read. The terminal
// line shows it so long autoplay sessions (the soak) can watch for growth across runs; it is not
// in the report, which stays the same text for the same runs.
long ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return -1;
  return resident * ::sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

bool WriteReport(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace

int RunAutoplay(GameStack& game, const ProgramOptions& options) {
  engine::World& world = game.world();
  const std::vector<int> worlds = AutoplayWorldIndices(options.autoplayWorld);
  const bool terminal = ::isatty(STDOUT_FILENO) == 1;
  // The game's own log (state changes, content notes) would bury the progress lines.
  engine::SetConsoleLogging(false);
  std::vector<InputSystem::RunRecord> records;
  int status = 0;
  if (!game.EnterScene("MainMenu")) return 1;
  for (int run = 0; run < options.autoplayRuns && !world.quitRequested(); ++run) {
    const int worldIndex = worlds[static_cast<std::size_t>(run) % worlds.size()];
    InputSystem::AutoplayPilot pilot(world, worldIndex, InstanceSessionManager::WorldName(worldIndex),
                                     options.botSkill, options.seed + static_cast<std::uint64_t>(run));
    int frame = 0;
    while (!pilot.Finished() && !world.quitRequested()) {
      world.Tick(kStep);
      pilot.AfterFrame();
      if (terminal && ++frame % 30 == 0) {
        const double done = (run + 0.5) / options.autoplayRuns;
        std::printf("\r[%s] %s   ", Bar(done, 20).c_str(), RunLine(run + 1, options.autoplayRuns, pilot).c_str());
        std::fflush(stdout);
      }
    }
    const std::string line = RunLine(run + 1, options.autoplayRuns, pilot);
    if (terminal) std::printf("\r[%s] ", Bar(static_cast<double>(run + 1) / options.autoplayRuns, 20).c_str());
    if (pilot.stage() == InputSystem::AutoplayPilot::Stage::Failed) {
      std::printf("%s  FAILED: %s\n", line.c_str(), pilot.failure().c_str());
      status = 1;
    } else {
      std::printf("%s  %.0f s of play  %ld MiB%s\n", line.c_str(), pilot.record().gameSeconds, ResidentMiB(),
                  pilot.record().stuckRound ? "  (stuck round)" : "");
    }
    std::fflush(stdout);
    records.push_back(pilot.record());
    if (pilot.stage() == InputSystem::AutoplayPilot::Stage::Failed) break;  // the game is in no known place
  }
  engine::SetConsoleLogging(true);
  std::fputs(InputSystem::AutoplayReport::Summary(records).c_str(), stdout);
  if (!options.autoplayReport.empty()) {
    if (WriteReport(options.autoplayReport, InputSystem::AutoplayReport::Text(records))) {
      std::printf("report: %s\n", options.autoplayReport.c_str());
    } else {
      engine::Log(fmt::format("squadfall: writing the report {} failed", options.autoplayReport));
      status = 1;
    }
  }
  return status;
}
