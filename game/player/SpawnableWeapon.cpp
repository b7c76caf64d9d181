#include "game/player/SpawnableWeapon.h"

#include "engine/core/TypeRegistry.h"

engine::GameObject* SpawnableWeapon::ChooseRandomWeapon(std::span<const SpawnableWeapon> pool, engine::Random& random) {
  if (pool.empty()) return nullptr;
  float sum = 0.0f;
  for (const SpawnableWeapon& entry : pool) sum += entry.probability;
  const float r = random.Range(0.0f, sum);
  float running = 0.0f;
  for (const SpawnableWeapon& entry : pool) {
    running += entry.probability;
    if (r <= running) return entry.weaponTemplate.get();
  }
  // Rounding of the running sum may leave r a hair above it: the last entry takes it.
  return pool.back().weaponTemplate.get();
}

void SpawnableWeapon::Register(engine::TypeRegistry& registry) {
  registry.Record<SpawnableWeapon>("SpawnableWeapon")
      .Field("weaponTemplate", &SpawnableWeapon::weaponTemplate)
      .Field("probability", &SpawnableWeapon::probability);
}
