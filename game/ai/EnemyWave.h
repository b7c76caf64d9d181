#pragma once
// EnemyWave: one wave of a level's enemy spawner, a plain record set in the level's content.
#include <optional>
#include <vector>

#include "engine/content/SettingsProblem.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class TypeRegistry;
}

namespace SquadAI {

class AIController;

struct EnemyWave {
  // What content may ask of a wave, so that no wave floods the arena: enemies per wave
  // (mandatory plus random; the crowd holds 64 agents), and above kCrowdedEnemies a spacing of
  // kMinCrowdedSpacing seconds between spawns or a breakEvery of 1..kCrowdedEnemies.
  static constexpr int kMaxEnemies = 40;
  static constexpr int kCrowdedEnemies = 12;
  static constexpr float kMinCrowdedSpacing = 0.5f;
  static constexpr float kMaxWaitSeconds = 60.0f;  // longest timeBetweenSpawns and initialDelay

  float timeBetweenSpawns = 0.0f;                           // seconds waited after each spawned enemy
  int initialDelay = 0;                                     // whole seconds between release and first spawn
  int breakEvery = 0;                                       // pause while at least this many are alive; <= 0 never
  std::vector<engine::Ref<engine::Transform>> spawnPoints;  // used in turn; at least one
  std::vector<engine::Ref<AIController>> mandatoryEnemies;  // always in the wave, in order
  std::vector<engine::Ref<AIController>> randomEnemies;     // pool of the random part, drawn with replacement
  int baseRandomEnemies = 0;                                // random part at difficulty multiplier 1
  // Orders for the released enemies (WaveOrders), in spawn order: the first squadSize form a
  // squad, one leader and its followers; the others patrol first for up to patrolSeconds
  // (0: no patrol) and fight with the cautious machine when cautiousAttack is set.
  int squadSize = 0;
  float patrolSeconds = 0.0f;
  bool cautiousAttack = false;

  // The wave's enemy templates in spawn order: round(mandatory count x mandatoryMultiplier)
  // mandatory templates cycling through the array, then round(baseRandomEnemies x
  // difficultyMultiplier) templates drawn uniformly from the random pool (halves to even).
  // An empty random pool contributes nothing.
  std::vector<engine::Ref<AIController>> GenerateWave(float difficultyMultiplier, float mandatoryMultiplier,
                                                      engine::Random& random = engine::GlobalRandom()) const;
  // The first setting outside the limits above for the wave GenerateWave makes at
  // `difficultyMultiplier` (mandatory multiplier 1), with the field named as in content, or
  // nullopt. Content loading checks every spawner's waves with it.
  std::optional<engine::SettingsProblem> Check(float difficultyMultiplier) const;

  static void Register(engine::TypeRegistry& registry);
};

}  // namespace SquadAI
