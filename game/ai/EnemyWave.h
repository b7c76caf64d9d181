#pragma once
// EnemyWave: one wave of a level's enemy spawner, a plain record set in the level's content.
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class TypeRegistry;
}

namespace SquadAI {

class AIController;

struct EnemyWave {
  float timeBetweenSpawns = 0.0f;                        // seconds waited after each spawned enemy
  int initialDelay = 0;                                  // whole seconds between release and first spawn
  int breakEvery = 0;                                    // pause while at least this many are alive; <= 0 never
  std::vector<engine::Ref<engine::Transform>> spawnPoints;  // used in turn; at least one
  std::vector<engine::Ref<AIController>> mandatoryEnemies;  // always in the wave, in order
  std::vector<engine::Ref<AIController>> randomEnemies;     // pool of the random part, drawn with replacement
  int baseRandomEnemies = 0;                             // random part at difficulty multiplier 1

  // The wave's enemy templates in spawn order: round(mandatory count x mandatoryMultiplier)
  // mandatory templates cycling through the array, then round(baseRandomEnemies x
  // difficultyMultiplier) templates drawn uniformly from the random pool (halves to even).
  // An empty random pool contributes nothing.
  std::vector<engine::Ref<AIController>> GenerateWave(float difficultyMultiplier, float mandatoryMultiplier,
                                                      engine::Random& random = engine::GlobalRandom()) const;

  static void Register(engine::TypeRegistry& registry);
};

}  // namespace SquadAI
