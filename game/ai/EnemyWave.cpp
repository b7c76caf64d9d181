/*
 * Turns one wave's content settings into a spawn queue, mandatory templates first and random draws
 * after them. The queue holds refs to templates, not living enemies; the spawner has the squad
 * manager spawn a copy of each.
 */
#include "game/ai/EnemyWave.h"

#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "game/ai/AIController.h"

namespace SquadAI {

std::vector<engine::Ref<AIController>> EnemyWave::GenerateWave(float difficultyMultiplier, float mandatoryMultiplier,
                                                                engine::Random& random) const {
  std::vector<engine::Ref<AIController>> queue;
  if (!mandatoryEnemies.empty()) {
    // Three mandatory templates at multiplier 1.5 give 4.5, which rounds to the even 4, so the
    // queue takes entries 0, 1, 2 and 0 again.
    const int count = engine::RoundToInt(static_cast<float>(mandatoryEnemies.size()) * mandatoryMultiplier);
    for (int i = 0; i < count; ++i) queue.push_back(mandatoryEnemies[static_cast<std::size_t>(i) % mandatoryEnemies.size()]);
  }
  // Content may leave the pool empty (the validator reports it); such a random part is skipped.
  if (!randomEnemies.empty()) {
    // A base of 5 at difficulty 1.5 gives 7.5, which rounds to 8 draws; a count of zero or less
    // adds nothing.
    const int count = engine::RoundToInt(static_cast<float>(baseRandomEnemies) * difficultyMultiplier);
    const int pool = static_cast<int>(randomEnemies.size());
    for (int i = 0; i < count; ++i) queue.push_back(randomEnemies[static_cast<std::size_t>(random.Range(0, pool))]);
  }
  return queue;
}

void EnemyWave::Register(engine::TypeRegistry& registry) {
  registry.Record<EnemyWave>("EnemyWave")
      .Field("timeBetweenSpawns", &EnemyWave::timeBetweenSpawns)
      .Field("initialDelay", &EnemyWave::initialDelay)
      .Field("breakEvery", &EnemyWave::breakEvery)
      .Field("spawnPoints", &EnemyWave::spawnPoints)
      .Field("mandatoryEnemies", &EnemyWave::mandatoryEnemies)
      .Field("randomEnemies", &EnemyWave::randomEnemies)
      .Field("baseRandomEnemies", &EnemyWave::baseRandomEnemies);
}

}  // namespace SquadAI
