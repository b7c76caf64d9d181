/*
 * Spawns pickups in rounds: each draws a point and a template, spawns a copy, notifies it and
 * removes the point. Removal acts on the member list itself, so a later call has only the
 * remaining points.
 */
#include "game/player/WeaponSpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void WeaponSpawner::OnStart() {
  // With 3 points, a request for 5 becomes 3.
  numberOfWeapons = std::min(numberOfWeapons, static_cast<int>(spawnPoints.size()));
  if (spawnOnStart) spawnWeapons();
}

void WeaponSpawner::spawnWeapons(engine::Random& random) {
  for (int i = 0; i < numberOfWeapons; ++i) {
    // The cap is set once in OnStart, so a later call can run out of points before its rounds end.
    if (spawnPoints.empty()) return;
    const int index = random.Range(0, static_cast<int>(spawnPoints.size()));
    engine::GameObject* pickup = SpawnableWeapon::ChooseRandomWeapon(weaponPool, random);
    if (!pickup) return;
    if (const engine::Transform* point = spawnPoints[static_cast<std::size_t>(index)].get()) {
      if (engine::GameObject* copy = world().Spawn(*pickup, engine::Pose{point->position(), point->rotation()}))
        world().SendMessage(*copy, "OnWorldSpawn", {}, false);
    }
    spawnPoints.erase(spawnPoints.begin() + index);
  }
}

// The cast picks the overload without arguments, since the bare name would be ambiguous.
void WeaponSpawner::Register(engine::TypeRegistry& registry) {
  registry.Component<WeaponSpawner>("WeaponSpawner")
      .Field("spawnPoints", &WeaponSpawner::spawnPoints)
      .Field("weaponPool", &WeaponSpawner::weaponPool)
      .Field("numberOfWeapons", &WeaponSpawner::numberOfWeapons)
      .Field("spawnOnStart", &WeaponSpawner::spawnOnStart)
      .Method("spawnWeapons", static_cast<void (WeaponSpawner::*)()>(&WeaponSpawner::spawnWeapons));
}
