// Start-up of the game headless to the end of the main menu's first frame: the stack made
// (content indexed, systems up, stores opened), the menu scene built and its first frame
// ticked; the program's own loading and the stack's teardown are not timed.
//
// BM_StartUpToMainMenu/0: every start-up from an empty data folder (a first run: nothing
// cached); /1: from the folder the start-up before left (later runs). Fonts the process already
// loaded (the system font) are loaded by the first iteration only.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/GameStack.h"
#include "bench/game/HeadlessGame.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// A headless game in the main menu after its first frame; null when it could not start.
std::unique_ptr<GameStack> StartToMainMenu(const std::filesystem::path& dataDir) {
  std::unique_ptr<GameStack> game = StartHeadlessInMainMenu(dataDir);
  if (!game) return nullptr;
  game->world().Tick(kStep);
  return game;
}

void BM_StartUpToMainMenu(benchmark::State& state) {
  engine::SetConsoleLogging(false);
  const bool keepData = state.range(0) != 0;
  // One folder per process: benchmark programs of several checkouts may run at once.
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("sf-bench-startup-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  if (keepData && !StartToMainMenu(dataDir)) state.SkipWithError("the main menu did not start");
  for (auto _ : state) {
    if (!keepData) {
      state.PauseTiming();
      std::filesystem::remove_all(dataDir);
      state.ResumeTiming();
    }
    std::unique_ptr<GameStack> game = StartToMainMenu(dataDir);
    state.PauseTiming();
    const bool started = game != nullptr;
    game.reset();
    state.ResumeTiming();
    if (!started) {
      state.SkipWithError("the main menu did not start");
      break;
    }
  }
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_StartUpToMainMenu)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
