// Frame costs of the real game headless: an arena of the shipped content while a round is being
// played (the squad roster's pass, the spawner, the enemies' bodies, animation, navigation and
// physics), and the same round with its first wave out. Reports the allocations per frame as
// a counter; the engine's own steady frames allocate nothing (see the core benchmarks).
//
// BM_ArenaFrame/N: N live enemies of the level's own waves in the arena once the round runs
// (the spawner held back, so the squad stays at N); BM_ArenaFrame_RoundStart/N: the same squad
// while the round-start screen is up, from its second frame on. Both time every frame on its
// own and report the median and the 99th percentile (microseconds) besides the mean.
//
// BM_ArenaFrame_24Enemies: a whole headless frame of a round in which 24 enemies fight the
// player (perception, machines, locomotion, animation, navigation, physics; no drawing), over
// 3,600 frames: median and 99.9th percentile as counters, with the allocations per frame and the
// hits the player took (he stands still and cannot die, so the fight goes on). The squad
// manager's cover scan runs all along, and the still player draws grenades from the kinds that
// throw them: `grenades` counts the squad's throws during the timed frames, `explosions` the
// explosions that went off in them, `explosion_hits` the blasts that reached the player.
#include <benchmark/benchmark.h>

#include "bench/game/PlayingGame.h"
#include "bench/game/TimedFrames.h"
#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/ai/AIManager.h"
#include "game/player/Damage.h"
#include "game/player/Explosion.h"
#include "game/player/PlayerHealth.h"
#include "game/session/SessionManager.h"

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
// gone and the squad has settled in (every enemy started, walking).
void BM_ArenaFrame(benchmark::State& state) {
  PlayingGame playing;
  if (!playing.PastRoundStart() || !playing.KeepPlayerAlive()) {
    state.SkipWithError("the run did not start");
    return;
  }
  engine::World& world = playing.world();
  playing.HoldSpawners();
  if (!playing.SpawnSquad(static_cast<int>(state.range(0)))) {
    state.SkipWithError("the level has no enemies to spawn");
    return;
  }
  for (int i = 0; i < 120; ++i) world.Tick(kStep);
  sfbench::TimedFrames(state, playing);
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

void BM_ArenaFrame_24Enemies(benchmark::State& state) {
  PlayingGame playing;
  if (!playing.PastRoundStart()) {
    state.SkipWithError("the run did not start");
    return;
  }
  engine::World& world = playing.world();
  PlayerHealth* health = playing.KeepPlayerAlive();
  if (!health) {
    state.SkipWithError("the arena has no player with health");
    return;
  }
  int hits = 0;
  int blasts = 0;
  engine::Connection hit = health->OnDamage.Connect([&](const Damage& damage) {
    ++hits;
    if (damage.damageType == DamageType::Explosion) ++blasts;
  });
  SquadAI::AIManager* squad = SquadAI::AIManager::SquadManager.get();
  if (!squad || !squad->allowGrenades) {
    state.SkipWithError("the arena's squad manager throws no grenades");
    return;
  }
  playing.HoldSpawners();
  if (!playing.SpawnSquad(24, 1.2f)) {
    state.SkipWithError("the level has no room for the squad");
    return;
  }
  for (int i = 0; i < 120; ++i) world.Tick(kStep);
  hits = 0;
  blasts = 0;
  const int settled = playing.enemies();
  // Throws are told apart by their order time; explosions by the live ones seen after each frame
  // (an explosion lasts its timeout, longer than a frame).
  double lastThrow = squad->LastGrenade() ? squad->LastGrenade()->time : -1.0;
  int grenades = 0;
  int explosions = 0;
  std::vector<engine::Ref<Explosion>> seen;
  std::vector<Explosion*> live;
  sfbench::TimedFrames(
      state, playing, [] {},
      [&] {
        if (squad->LastGrenade() && squad->LastGrenade()->time != lastThrow) {
          lastThrow = squad->LastGrenade()->time;
          ++grenades;
        }
        live.clear();
        world.FindAll(live);
        for (Explosion* explosion : live)
          if (std::none_of(seen.begin(), seen.end(), [&](const engine::Ref<Explosion>& r) { return r.get() == explosion; })) {
            seen.emplace_back(explosion);
            ++explosions;
          }
        std::erase_if(seen, [](const engine::Ref<Explosion>& r) { return !r; });
      });
  state.counters["settled"] = settled;
  state.counters["player_hits"] = hits;
  state.counters["grenades"] = grenades;
  state.counters["explosions"] = explosions;
  state.counters["explosion_hits"] = blasts;
  if (!health->gameObject().activeInHierarchy()) state.SkipWithError("the player died during the frames");
}
BENCHMARK(BM_ArenaFrame_24Enemies)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace

BENCHMARK_MAIN();
