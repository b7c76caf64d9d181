// Flank route searches in a shipped arena of the real game, headless: the enemies of the
// level's own waves search a flank route to the player against the level's flank markers.
//
// BM_FlankSearch: one whole search, from its start until its route is delivered (two waits,
// eight ray-casting frames, the rating on two workers), game frames included; the counter
// "frames" says how many frames it spanned. Headless frames take microseconds, so the wait for
// the two workers to be scheduled spans more frames here than the one or two of a paced game.
// BM_FlankSearch_FourRunning: whole game frames while
// four searches run at every moment (a finished search is replaced by a new one before the next
// frame); BM_FlankSearch_NoSearch: the same frames with no search, the baseline to compare with.
// The frame benchmarks report the median and 99th percentile (microseconds) and allocations.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/game/PlayingGame.h"
#include "bench/game/TimedFrames.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/ai/AIController.h"
#include "game/ai/FlankCalculator.h"

namespace {

using sfbench::kStep;
using sfbench::PlayingGame;
using SquadAI::FlankCalculator;

// The component a search runs its routines on (the state machine manager in the game).
class SearchHost : public engine::Component {};

// The values the flank state searches with.
constexpr float kRange = 200.0f;
constexpr float kIdealDistance = 50.0f;
constexpr float kIdealAngle = 80.0f;
constexpr int kSearchFrameLimit = 600;  // a whole search takes about a dozen frames

// A round running with `enemies` enemies out, each carrying a search host.
struct FlankArena {
  explicit FlankArena(benchmark::State& state, int enemies) {
    // The spawned enemies fight with their own machines: a player kept alive keeps the level,
    // and with it the search hosts, through the timed frames.
    if (!playing.PastRoundStart() || !playing.KeepPlayerAlive()) {
      state.SkipWithError("the run did not start");
      return;
    }
    engine::World& world = playing.world();
    playing.HoldSpawners();
    if (!playing.SpawnSquad(enemies)) {
      state.SkipWithError("the level has no enemies to spawn");
      return;
    }
    for (int i = 0; i < 60; ++i) world.Tick(kStep);
    player = world.FindWithTag("Player");
    engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(world);
    const std::optional<int> flank = physics ? physics->layers().IndexOf("Flank") : std::nullopt;
    if (!player || !flank) {
      state.SkipWithError("the arena has no player or no flank layer");
      return;
    }
    mask = engine::LayerMask{1u << *flank};
    std::vector<SquadAI::AIController*> found;
    world.FindAll(found);
    for (SquadAI::AIController* enemy : found) hosts.push_back(&enemy->gameObject().AddComponent<SearchHost>());
    if (hosts.size() < static_cast<std::size_t>(enemies)) {
      state.SkipWithError("fewer enemies than asked for");
      return;
    }
    ok = true;
  }
  std::shared_ptr<FlankCalculator> Search(SearchHost& host) const {
    return FlankCalculator::Create(host.transform().position(), player->transform().position(), kRange, kIdealDistance,
                                   kIdealAngle, mask, host);
  }

  PlayingGame playing;
  engine::GameObject* player = nullptr;
  engine::LayerMask mask;
  std::vector<SearchHost*> hosts;
  bool ok = false;
};

void BM_FlankSearch(benchmark::State& state) {
  FlankArena arena(state, 1);
  if (!arena.ok) return;
  engine::World& world = arena.playing.world();
  long long frames = 0;
  long long found = 0;
  for (auto _ : state) {
    std::shared_ptr<FlankCalculator> search = arena.Search(*arena.hosts[0]);
    engine::Connection heard = search->OnCalculateFlank.Connect(
        [&found](const std::array<engine::Vec3, 2>& route) { found += route[0] != engine::Vec3(0.0f) ? 1 : 0; });
    for (int waited = 0; search->Working(); ++waited) {
      if (waited == kSearchFrameLimit) {
        state.SkipWithError("a search did not end within its frame limit");
        return;
      }
      world.Tick(kStep);
      ++frames;
    }
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["routes_with_waypoint"] =
      benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FlankSearch)->Unit(benchmark::kMicrosecond)->Iterations(100);

void BM_FlankSearch_FourRunning(benchmark::State& state) {
  FlankArena arena(state, 4);
  if (!arena.ok) return;
  std::vector<std::shared_ptr<FlankCalculator>> searches(4);
  long long started = 0;
  sfbench::TimedFrames(state, arena.playing, [&] {
    for (std::size_t i = 0; i < searches.size(); ++i) {
      if (searches[i] && searches[i]->Working()) continue;
      searches[i] = arena.Search(*arena.hosts[i]);
      ++started;
    }
  });
  state.counters["searches"] = static_cast<double>(started);
}
BENCHMARK(BM_FlankSearch_FourRunning)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_FlankSearch_NoSearch(benchmark::State& state) {
  FlankArena arena(state, 4);
  if (!arena.ok) return;
  sfbench::TimedFrames(state, arena.playing);
}
BENCHMARK(BM_FlankSearch_NoSearch)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
