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

#include "bench/game/PlayingGame.h"
#include "bench/game/TimedFrames.h"
#include "engine/core/World.h"

namespace {

using sfbench::kStep;
using sfbench::PlayingGame;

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
  playing.world().Tick(kStep);
  sfbench::TimedFrames(state, playing);
  if (!playing.roundStartUp()) state.SkipWithError("the round-start screen went before the frames ended");
}
BENCHMARK(BM_ArenaFrame_RoundStart)
    ->Arg(0)
    ->Arg(6)
    ->Arg(12)
    ->Arg(24)
    ->Arg(48)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(120);

// Steady frames of a running round with `range(0)` enemies, once the round-start screen has
// gone and the squad has settled in (every enemy started, walking), with the squad's tactics
// (cover scan, grenades) running; the player is kept alive so the round goes on.
void BM_ArenaFrame(benchmark::State& state) {
  PlayingGame playing;
  if (!playing.ready() || !playing.roundStartUp()) {
    state.SkipWithError("the run did not start");
    return;
  }
  engine::World& world = playing.world();
  for (int i = 0; i < 60 * 10 && playing.roundStartUp(); ++i) world.Tick(kStep);
  playing.HoldSpawners();
  if (!playing.SpawnSquad(static_cast<int>(state.range(0)))) {
    state.SkipWithError("the level has no enemies to spawn");
    return;
  }
  for (int i = 0; i < 120; ++i) {
    playing.KeepPlayerAlive();
    world.Tick(kStep);
  }
  sfbench::TimedFrames(state, playing, [&playing] { playing.KeepPlayerAlive(); });
}
BENCHMARK(BM_ArenaFrame)->Arg(6)->Arg(12)->Arg(24)->Arg(48)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_ArenaFrame_FirstWaveOut(benchmark::State& state) {
  PlayingGame playing;
  if (!playing.ready()) {
    state.SkipWithError("the run did not start");
    return;
  }
  engine::World& world = playing.world();
  for (int i = 0; i < 60 * 20 && playing.enemies() < 3; ++i) world.Tick(kStep);
  sfbench::TimedFrames(state, playing);
}
BENCHMARK(BM_ArenaFrame_FirstWaveOut)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
