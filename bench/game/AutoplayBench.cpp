// Whole-run simulation speed: one autoplay run of a world at bot skill 1, from the world menu to
// the menu again, headless on the fixed 1/60 s step. The counter game_s_per_wall_s is game time
// played per second of wall-clock time on one core (the aim is several hundred); rounds and
// game_s say how long the timed run was. The game's start-up is not timed.
//
// BM_AutoplayRun/W: the world at menu number W (0 Simulation .. 4 Ruin), seed 1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/GameStack.h"
#include "bench/game/HeadlessGame.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/bot/AutoplayPilot.h"
#include "game/run/InstanceSessionManager.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kRunLimit = 1800.0;  // game seconds: a run that lasts longer ends the measure

void BM_AutoplayRun(benchmark::State& state) {
  engine::SetConsoleLogging(false);
  const int worldIndex = static_cast<int>(state.range(0));
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("sf-bench-autoplay-" + std::to_string(::getpid()));
  double gameSeconds = 0.0, wallSeconds = 0.0;
  int rounds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::GlobalRandom().Seed(1);
    std::unique_ptr<GameStack> game = StartHeadlessInMainMenu(data);
    if (!game) {
      state.SkipWithError("the game did not start");
      break;
    }
    engine::World& world = game->world();
    InputSystem::AutoplayPilot pilot(world, worldIndex, InstanceSessionManager::WorldName(worldIndex), 1.0f, 1);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const double begin = world.time().time;
    while (!pilot.Finished() && world.time().time - begin < kRunLimit) {
      world.Tick(kStep);
      pilot.AfterFrame();
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += world.time().time - begin;
    rounds += pilot.record().roundsReached;
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(data);
  engine::SetConsoleLogging(true);
  const double runs = static_cast<double>(state.iterations());
  state.counters["game_s_per_wall_s"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
  state.counters["game_s"] = runs > 0.0 ? gameSeconds / runs : 0.0;
  state.counters["rounds"] = runs > 0.0 ? rounds / runs : 0.0;
}
BENCHMARK(BM_AutoplayRun)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
