#pragma once
// RandomSpawn: a level marker that places one alternative at random when the level starts,
// either by spawning a template or (pooled) by activating one of several objects already placed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class RandomSpawn : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> objects;  // templates, or (pooled) objects in the level
  bool spawnOnStart = true;
  bool pooled = false;       // activate an existing alternative instead of spawning a template
  bool hasSpawned = false;   // a pooled marker has placed its alternative
  float delay = 0.0f;        // seconds before the automatic spawn; <= 0 at once
  bool keepRotation = true;  // the placed object takes the marker's rotation (else none)

  void OnStart() override;
  void OnEnable() override;
  // Schedules Spawn after `delay` seconds.
  void Initiate();
  // Places one alternative now (a pooled marker only once).
  void Spawn();

  static void Register(engine::TypeRegistry& registry);

 private:
  void AutoSpawn();
};
