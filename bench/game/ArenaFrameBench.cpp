// Frame costs of the real game headless: an arena of the shipped content while a round is being
// played (the squad roster's pass, the spawner, the enemies' bodies, animation, navigation and
// physics), and the same round with its first wave out. Reports the allocations per frame as
// a counter; the engine's own steady frames allocate nothing (see the core benchmarks).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/GameStack.h"
#include "bench/common/AllocationCounter.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/ai/AIController.h"
#include "game/common/GamePrefs.h"
#include "game/run/InstanceSessionManager.h"
#include "game/session/RoundStartSequence.h"
#include "game/session/SessionManager.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// The game headless with a Facility run started and its first round under way.
struct PlayingGame {
  std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "sf-bench-arena";
  std::unique_ptr<GameStack> game;

  PlayingGame() {
    engine::SetConsoleLogging(false);
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    ProgramOptions options;
    options.headless = true;
    options.contentDir = SF_SHIPPED_CONTENT_DIR;
    options.dataDir = dataDir.string();
    int status = 0;
    game = GameStack::Create(options, GameStack::Display::Headless, status);
    if (!game || !game->EnterScene("MainMenu")) return;
    GamePrefs().SetInt("Facility", 1);  // played before: no title card
    auto* menu = game->world().FindFirst<InstanceSessionManager>();
    if (!menu) return;
    menu->SetSessionManager(1);
    menu->PlayGame();
    for (int i = 0; i < 600 && !game->world().FindFirst<RoundStartSequence>(); ++i) game->world().Tick(kStep);
  }
  ~PlayingGame() {
    game.reset();
    std::filesystem::remove_all(dataDir);
  }
  bool ready() const { return game && SessionManager::SessionInstance; }
  int enemies() const {
    std::vector<SquadAI::AIController*> found;
    game->world().FindAll(found);
    return static_cast<int>(found.size());
  }
};

void Frames(benchmark::State& state, PlayingGame& playing) {
  engine::World& world = playing.game->world();
  const long long allocationsBefore = sfbench::AllocationCount();
  for (auto _ : state) world.Tick(kStep);
  state.counters["allocations/frame"] = benchmark::Counter(
      static_cast<double>(sfbench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations()));
  state.counters["enemies"] = playing.enemies();
}

void BM_ArenaFrame_RoundStart(benchmark::State& state) {
  PlayingGame playing;
  if (!playing.ready()) {
    state.SkipWithError("the run did not start");
    return;
  }
  Frames(state, playing);
}
BENCHMARK(BM_ArenaFrame_RoundStart)->Unit(benchmark::kMicrosecond)->Iterations(120);

void BM_ArenaFrame_FirstWaveOut(benchmark::State& state) {
  PlayingGame playing;
  if (!playing.ready()) {
    state.SkipWithError("the run did not start");
    return;
  }
  engine::World& world = playing.game->world();
  for (int i = 0; i < 60 * 20 && playing.enemies() < 3; ++i) world.Tick(kStep);
  Frames(state, playing);
}
BENCHMARK(BM_ArenaFrame_FirstWaveOut)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
