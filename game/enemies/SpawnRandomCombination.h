#pragma once
// SpawnRandomCombination: a level marker that spawns a number of templates picked at random from
// a list, optionally without repeats and spaced in time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine {
class TypeRegistry;
}

class SpawnRandomCombination : public engine::Component {
 public:
  engine::Ref<engine::Transform> chosenParent;           // optional parent of spawned objects
  bool zeroPosition = false;                             // spawn at the world origin
  bool zeroRotation = false;                             // spawn unrotated
  std::vector<engine::Ref<engine::GameObject>> choices;  // shrinks when spawnOnlyOnce is set
  int numberOfSpawns = 1;
  bool spawnOnlyOnce = false;       // a picked template is removed from choices
  float delay = 0.0f;               // seconds before the automatic start; <= 0 at once
  float delayBetweenSpawns = 0.0f;  // seconds between picks
  bool spawnOnStart = false;

  void OnStart() override;
  // Schedules Spawn after `delay` seconds.
  void Initiate();
  // Starts the pick sequence.
  void Spawn();
  // Spawns one template by the marker's rules.
  void InstantiateChoice(const engine::GameObject& choice);

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Routine SpawnSequence();
};
