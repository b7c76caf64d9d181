#pragma once
// MapConfiguration: one enemy set-up of an arena level, a plain record of the level's content.
// Its spawner's object stays inactive (and the spawner disabled) until the configuration is chosen.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ai/EnemySpawner.h"
#include "game/common/Difficulty.h"

namespace engine {
class TypeRegistry;
}

struct MapConfiguration {
  engine::Ref<SquadAI::EnemySpawner> spawner;     // the configuration's wave spawner
  engine::Ref<engine::GameObject> weaponSpawner;  // optional weapon pickups; inactive until chosen
  Difficulty difficulty = Difficulty::Easy;       // the tier this configuration is meant for

  // Sets the spawner's object active; the spawner itself stays disabled, so no wave is out yet.
  void Activate() const;

  static void Register(engine::TypeRegistry& registry);
};
