/*
 * Launches the next wave once the squad has nearly died out, and reports the level clear when no
 * waves and no enemies remain. OnUpdate starts SpawnWave as a routine that spreads its work over
 * many frames, and spawningEnemies blocks a second launch until it ends. Updates do nothing unless
 * OnStart found the squad manager.
 */
#include "game/ai/EnemySpawner.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ai/AIController.h"
#include "game/ai/AIManager.h"
#include "game/ai/WaveOrders.h"
#include "game/session/SessionManager.h"

namespace SquadAI {

void EnemySpawner::OnCreate() { LEVEL_CLEAR = false; }

void EnemySpawner::OnStart() {
  squadManager = AIManager::SquadManager;
  if (squadManager) player = squadManager->player;
  // The session's value replaces the one from the settings.
  if (useScalableDifficulty) difficultyMultiplier = SessionManager::currentDifficultyMultiplier;
}

void EnemySpawner::OnUpdate() {
  if (spawningEnemies || !squadManager) return;
  const int alive = squadManager->aliveCount;
  if (alive >= 2) return;
  // Two or more living enemies hold the next wave back; a single one does so unless OneLeft
  // agrees.
  if (alive == 1 && !squadManager->OneLeft()) return;
  if (currentWave < static_cast<int>(Waves.size())) {
    spawningEnemies = true;
    SPAWNING_ENEMIES = true;
    StartRoutine(SpawnWave(currentWave));
    ++currentWave;
    return;
  }
  // A lone survivor may let a wave start but still delays the level clear. The flag makes
  // OnLevelClear run once.
  if (alive > 0 || LEVEL_CLEAR) return;
  LEVEL_CLEAR = true;
  OnLevelClear();
}

engine::Routine EnemySpawner::SpawnWave(int number) {
  // A copy, because the routine outlives the current frame and must not depend on Waves staying
  // unchanged.
  const EnemyWave wave = Waves[static_cast<std::size_t>(number)];
  const std::vector<engine::Ref<AIController>> queue = wave.GenerateWave(difficultyMultiplier, 1.0f);
  co_await engine::WaitSeconds{static_cast<float>(wave.initialDelay)};
  const std::size_t points = wave.spawnPoints.size();
  std::size_t index = 0;
  WaveOrders orders(wave);
  for (const engine::Ref<AIController>& enemy : queue) {
    // Content that leaves a wave without spawn points is reported by the validator; here the
    // enemies of such a wave are skipped rather than spawned at an undefined place.
    if (points == 0) break;
    int tries = 0;
    auto tooClose = [&] {
      const engine::Transform* point = wave.spawnPoints[index].get();
      return point && player && glm::distance(point->position(), player->transform().position()) < spawnSafeDistance;
    };
    // Moves on through the points, one per frame, while the player is too near. After ten moves
    // the enemy spawns at the current point regardless of distance.
    while (tooClose() && tries < 10) {
      ++tries;
      ++index;
      co_await engine::NextFrame{};
      // The index may equal the number of points during the wait, so it is wrapped before tooClose
      // reads it again.
      if (index >= points) index = 0;
    }
    const engine::Transform* point = wave.spawnPoints[index].get();
    if (enemy && point && squadManager)
      if (AIController* spawned = squadManager->SpawnNewAI(*enemy, point->position(), point->rotation()))
        orders.Assign(*spawned);
    co_await engine::WaitSeconds{wave.timeBetweenSpawns};
    // With breakEvery at 5, spawning pauses while five or more are alive and checks again every 3
    // seconds; 0 turns the pause off.
    while (wave.breakEvery > 0 && squadManager && squadManager->aliveCount >= wave.breakEvery) {
      engine::Log("BREAK");
      co_await engine::WaitSeconds{3.0f};
    }
    index = index + 1 >= points ? 0 : index + 1;
  }
  // Reached also by a wave without spawn points, so such a wave does not block the following ones.
  SPAWNING_ENEMIES = false;
  spawningEnemies = false;
}

std::optional<engine::SettingsProblem> EnemySpawner::CheckSettings() const {
  // Checked only when the setting is used, since OnStart overwrites it otherwise; isfinite rejects
  // NaN and infinity.
  if (!useScalableDifficulty && !(std::isfinite(difficultyMultiplier) && difficultyMultiplier >= 0.0f &&
                                  difficultyMultiplier <= kMaxDifficultyMultiplier))
    return engine::SettingsProblem{
        "difficultyMultiplier", fmt::format("{} is outside 0 to {}", difficultyMultiplier, kMaxDifficultyMultiplier)};
  const float multiplier = useScalableDifficulty ? 1.0f : difficultyMultiplier;
  for (std::size_t i = 0; i < Waves.size(); ++i)
    if (std::optional<engine::SettingsProblem> problem = Waves[i].Check(multiplier)) {
      // A problem in field "x" of the third wave is reported as "Waves/2/x".
      problem->field = fmt::format("Waves/{}/{}", i, problem->field);
      return problem;
    }
  return std::nullopt;
}

void EnemySpawner::Register(engine::TypeRegistry& registry) {
  registry.Component<EnemySpawner>("EnemySpawner")
      .Field("Waves", &EnemySpawner::Waves)
      .Field("spawnSafeDistance", &EnemySpawner::spawnSafeDistance)
      .Field("difficultyMultiplier", &EnemySpawner::difficultyMultiplier)
      .Field("useScalableDifficulty", &EnemySpawner::useScalableDifficulty);
}

}  // namespace SquadAI
