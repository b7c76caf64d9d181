#pragma once
// EnemySpawner: releases a level's enemies as an ordered list of waves through the squad
// manager, giving each released enemy its wave's orders (WaveOrders), and declares the level
// clear once every wave is out and every enemy is dead.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ai/EnemyWave.h"
#include "game/common/Delegates.h"

namespace engine {
class TypeRegistry;
}

namespace SquadAI {

class AIManager;

class EnemySpawner : public engine::Component {
 public:
  inline static bool LEVEL_CLEAR = false;       // the level has been declared clear
  inline static bool SPAWNING_ENEMIES = false;  // a wave is out and its first standard enemy has not appeared
  // Raised once per spawner when the level is clear. Listeners: the run session, HUD, touch controls.
  inline static ActionDelegate OnLevelClear;

  engine::Ref<AIManager> squadManager;     // taken from AIManager::SquadManager at start
  std::vector<EnemyWave> Waves;            // in release order (content)
  engine::Ref<engine::GameObject> player;  // the squad manager's player, taken at start
  int currentWave = 0;                     // the next wave to release
  bool spawningEnemies = false;            // a SpawnWave routine of this spawner is running
  float spawnSafeDistance = 9.0f;          // world units kept between the player and a spawn point
  float difficultyMultiplier = 1.0f;       // scales every wave's random part
  bool useScalableDifficulty = false;      // take the run's multiplier at start instead

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  // Releases wave `number`: generates it, waits its initial delay, then spawns its enemies one by
  // one at its spawn points in turn, keeping clear of the player where it can.
  engine::Routine SpawnWave(int number);

  // Difficulty multipliers content may set on a spawner (useScalableDifficulty off).
  static constexpr float kMaxDifficultyMultiplier = 10.0f;
  // The first setting outside its limits, the waves included (EnemyWave::Check at the
  // multiplier this spawner starts with, 1 when it takes the run's), or nullopt. Content
  // loading checks every spawner with it.
  std::optional<engine::SettingsProblem> CheckSettings() const;

  static void Register(engine::TypeRegistry& registry);
};

}  // namespace SquadAI
