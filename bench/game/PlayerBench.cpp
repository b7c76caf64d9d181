// The player's own cost per physics step in a shipped arena, headless, with a squad of 24 enemies
// of the level's waves out in it (spawners held back):
//
// BM_PlayerStep: the input source reading the mapped actions into the input record (the mouse
//   turning), the movement's step (walk, turn, aim slow-down and assist, the capsule's
//   sweep and slide) and one frame's share of the sight search (the squad members up to the next
//   one in the sight cone, and that one's line test; a new pass begins when one ends). The
//   player's sight cone is widened to 60 degrees so several enemies are in it at a time.
//   Counters: allocations per step (a steady step allocates nothing), the enemies found in sight
//   per completed pass on average while the player turns on the spot.
#include <benchmark/benchmark.h>

#include "bench/common/AllocationCounter.h"
#include "bench/game/PlayingGame.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "game/input/StandardPlayerInput.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMovement.h"
#include "game/session/SessionManager.h"

namespace {

using sfbench::kStep;
using sfbench::PlayingGame;

constexpr int kSquad = 24;

void BM_PlayerStep(benchmark::State& state) {
  PlayingGame playing;
  if (!playing.ready() || !playing.roundStartUp()) {
    state.SkipWithError("the run did not start");
    return;
  }
  for (int i = 0; i < 60 * 10 && playing.roundStartUp(); ++i) playing.world().Tick(kStep);
  playing.HoldSpawners();
  if (!playing.SpawnSquad(kSquad)) {
    state.SkipWithError("the level has no enemies to spawn");
    return;
  }
  for (int i = 0; i < 120; ++i) playing.world().Tick(kStep);
  engine::GameObject* player = SessionManager::GetPlayer();
  auto* source = player ? player->GetComponent<InputSystem::StandardPlayerInput>() : nullptr;
  auto* movement = player ? player->GetComponent<PlayerMovement>() : nullptr;
  auto* hub = player ? player->GetComponent<PlayerManager>() : nullptr;
  engine::InputService* input = engine::InputService::Current();
  if (!source || !movement || !hub || !input) {
    state.SkipWithError("no player with an input source, movement and hub");
    return;
  }
  hub->aimSlowDownAngle = 60.0f;
  // The mouse moving: the step's reads stay as the last evaluation left them, so the player turns
  // on the spot at his start, sweeping the cone across the squad.
  input->QueueEvent(engine::InputEvent::MouseMotionEvent(640.0f, 360.0f, 12.0f, 0.0f));
  playing.world().Tick(kStep);
  playing.world().Tick(kStep);
  hub->BeginSightPass();
  // Warm up: every buffer at its size.
  for (int i = 0; i < 200; ++i) {
    source->OnFixedStep();
    movement->OnFixedStep();
    if (!hub->ContinueSightPass()) hub->BeginSightPass();
  }
  const long long allocationsBefore = sfbench::AllocationCount();
  double passes = 0.0, found = 0.0;
  for (auto _ : state) {
    source->OnFixedStep();
    movement->OnFixedStep();
    if (!hub->ContinueSightPass()) {
      passes += 1.0;
      found += static_cast<double>(hub->enemiesInSights.size());
      hub->BeginSightPass();
    }
  }
  const double steps = static_cast<double>(state.iterations());
  state.counters["allocations/step"] =
      steps > 0 ? static_cast<double>(sfbench::AllocationCount() - allocationsBefore) / steps : 0.0;
  state.counters["inSight/pass"] = passes > 0 ? found / passes : 0.0;
  state.counters["enemies"] = static_cast<double>(playing.enemies());
}
BENCHMARK(BM_PlayerStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
