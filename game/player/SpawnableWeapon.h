#pragma once
// SpawnableWeapon: one entry of a weapon spawner's weighted pool.
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

struct SpawnableWeapon {
  engine::Ref<engine::GameObject> weaponTemplate;  // a pickup template
  float probability = 1.0f;                        // relative weight

  // Draws r uniformly in [0, sum of the weights] and returns the template of the first entry at
  // which r is at or below the running sum; null for an empty pool.
  static engine::GameObject* ChooseRandomWeapon(std::span<const SpawnableWeapon> pool,
                                                engine::Random& random = engine::GlobalRandom());

  static void Register(engine::TypeRegistry& registry);
};
