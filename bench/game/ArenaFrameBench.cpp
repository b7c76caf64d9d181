// Frame costs of the real game headless: an arena of the shipped content while a round is being
// played (the squad roster's pass, the spawner, the enemies' bodies, animation, navigation and
// physics), and the same round with its first wave out. Reports the allocations per frame as
// a counter; the engine's own steady frames allocate nothing (see the core benchmarks).
//
// BM_ArenaFrame/N: N live enemies of the level's own waves in the arena once the round runs
// (the spawner held back, so the squad stays at N); BM_ArenaFrame_RoundStart/N: the same squad
// while the round-start screen is up, from its second frame on. Both time every frame on its
// own and report the median and the 99th percentile (microseconds) besides the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameStack.h"
#include "bench/common/AllocationCounter.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/ai/AIController.h"
#include "game/ai/AIManager.h"
#include "game/ai/EnemySpawner.h"
#include "game/common/GamePrefs.h"
#include "game/run/InstanceSessionManager.h"
#include "game/session/RoundStartSequence.h"
#include "game/session/SessionManager.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// The game headless with a Facility run started and its round-start screen just up.
struct PlayingGame {
  // One folder per process: benchmark programs of several checkouts may run at once.
  std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("sf-bench-arena-" + std::to_string(::getpid()));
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
    for (int i = 0; i < 600 && !roundStartUp(); ++i) game->world().Tick(kStep);
  }
  ~PlayingGame() {
    game.reset();
    std::filesystem::remove_all(dataDir);
  }
  bool ready() const { return game && SessionManager::SessionInstance; }
  bool roundStartUp() const { return game->world().FindFirst<RoundStartSequence>() != nullptr; }
  int enemies() const {
    std::vector<SquadAI::AIController*> found;
    game->world().FindAll(found);
    return static_cast<int>(found.size());
  }

  // Holds every spawner of the level back (a wave already released is called off, no other is
  // released), removes the enemies already out and keeps the waves' enemy templates and spawn
  // points for SpawnSquad.
  void HoldSpawners() {
    std::vector<SquadAI::EnemySpawner*> spawners;
    game->world().FindAll(spawners);
    for (SquadAI::EnemySpawner* spawner : spawners) {
      spawner->SetEnabled(false);
      spawner->StopAllRoutines();
      spawner->spawningEnemies = false;
      SquadAI::EnemySpawner::SPAWNING_ENEMIES = false;
      for (const SquadAI::EnemyWave& wave : spawner->Waves) {
        for (const auto& t : wave.mandatoryEnemies)
          if (t) templates.push_back(t.get());
        for (const auto& t : wave.randomEnemies)
          if (t) templates.push_back(t.get());
        for (const auto& p : wave.spawnPoints)
          if (p && std::find(points.begin(), points.end(), p.get()) == points.end()) points.push_back(p.get());
      }
    }
    std::vector<SquadAI::AIController*> out;
    game->world().FindAll(out);
    for (SquadAI::AIController* enemy : out) game->world().Destroy(&enemy->gameObject());
    game->world().Tick(kStep);
  }
  // Spawns `count` enemies through the squad manager: the held waves' templates in turn, at
  // their spawn points in turn. False when the level has none to spawn.
  bool SpawnSquad(int count) {
    SquadAI::AIManager* squad = SquadAI::AIManager::SquadManager.get();
    if (squad == nullptr || (count > 0 && (templates.empty() || points.empty()))) return false;
    for (int i = 0; i < count; ++i) {
      const engine::Transform& point = *points[static_cast<std::size_t>(i) % points.size()];
      const SquadAI::AIController& enemy = *templates[static_cast<std::size_t>(i) % templates.size()];
      if (!squad->SpawnNewAI(enemy, point.position(), point.rotation())) return false;
    }
    return true;
  }

  std::vector<const SquadAI::AIController*> templates;
  std::vector<const engine::Transform*> points;
};

// Ticks the benchmark's iterations, one frame each, timing every frame on its own.
void Frames(benchmark::State& state, PlayingGame& playing) {
  engine::World& world = playing.game->world();
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  const long long allocationsBefore = sfbench::AllocationCount();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    world.Tick(kStep);
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  const long long allocations = sfbench::AllocationCount() - allocationsBefore;
  state.counters["allocations/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["enemies"] = playing.enemies();
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  auto at = [&](double fraction) {
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(micros.size() - 1) + 0.5);
    return micros[std::min(index, micros.size() - 1)];
  };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
}

// Frames of the round-start screen with `range(0)` enemies spawned when it came up; the
// screen's first frame is ticked before timing starts (it builds the screen).
void BM_ArenaFrame_RoundStart(benchmark::State& state) {
  PlayingGame playing;
  if (!playing.ready() || !playing.roundStartUp()) {
    state.SkipWithError("the run did not start");
    return;
  }
  playing.HoldSpawners();
  if (!playing.SpawnSquad(static_cast<int>(state.range(0)))) {
    state.SkipWithError("the level has no enemies to spawn");
    return;
  }
  playing.game->world().Tick(kStep);
  Frames(state, playing);
  if (!playing.roundStartUp()) state.SkipWithError("the round-start screen went before the frames ended");
}
BENCHMARK(BM_ArenaFrame_RoundStart)
    ->Arg(0)->Arg(6)->Arg(12)->Arg(24)->Arg(48)
    ->Unit(benchmark::kMicrosecond)->Iterations(120);

// Steady frames of a running round with `range(0)` enemies, once the round-start screen has
// gone and the squad has settled in (every enemy started, walking).
void BM_ArenaFrame(benchmark::State& state) {
  PlayingGame playing;
  if (!playing.ready() || !playing.roundStartUp()) {
    state.SkipWithError("the run did not start");
    return;
  }
  engine::World& world = playing.game->world();
  for (int i = 0; i < 60 * 10 && playing.roundStartUp(); ++i) world.Tick(kStep);
  playing.HoldSpawners();
  if (!playing.SpawnSquad(static_cast<int>(state.range(0)))) {
    state.SkipWithError("the level has no enemies to spawn");
    return;
  }
  for (int i = 0; i < 120; ++i) world.Tick(kStep);
  Frames(state, playing);
}
BENCHMARK(BM_ArenaFrame)->Arg(6)->Arg(12)->Arg(24)->Arg(48)->Unit(benchmark::kMicrosecond)->Iterations(600);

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
