/*
 * Starts itself from OnEnable when pooled and from OnStart otherwise, so one of the two acts for a
 * given marker. Both pass through AutoSpawn, which places at once or by a timed call to Spawn.
 */
#include "game/enemies/RandomSpawn.h"

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void RandomSpawn::OnStart() {
  if (!pooled) AutoSpawn();
}

void RandomSpawn::OnEnable() {
  if (pooled) AutoSpawn();
}

void RandomSpawn::AutoSpawn() {
  if (!spawnOnStart) return;
  if (delay > 0.0f) Initiate();
  else Spawn();
}

// Spawn is reached by name, the same string Register gives it; keep the two alike.
void RandomSpawn::Initiate() { Invoke("Spawn", delay); }

void RandomSpawn::Spawn() {
  if (objects.empty()) return;
  const engine::Quat rotation = keepRotation ? transform().rotation() : engine::Quat(1, 0, 0, 0);
  const engine::Vec3 position = transform().position();
  if (!pooled) {
    const auto& choice =
        objects[static_cast<std::size_t>(engine::GlobalRandom().Range(0, static_cast<int>(objects.size())))];
    if (choice) world().Spawn(*choice, engine::Pose{position, rotation});
    return;
  }
  // A pooled marker enabled again comes back here; returning before the draw also leaves the
  // global random sequence untouched.
  if (hasSpawned) return;
  const auto& choice =
      objects[static_cast<std::size_t>(engine::GlobalRandom().Range(0, static_cast<int>(objects.size())))];
  // Set before the null check, so drawing an empty entry still uses up the marker's one placement.
  hasSpawned = true;
  if (!choice) return;
  choice->SetActive(true);
  choice->transform().SetPositionAndRotation(position, rotation);
}

void RandomSpawn::Register(engine::TypeRegistry& registry) {
  registry.Component<RandomSpawn>("RandomSpawn")
      .Field("objects", &RandomSpawn::objects)
      .Field("spawnOnStart", &RandomSpawn::spawnOnStart)
      .Field("pooled", &RandomSpawn::pooled)
      .Field("delay", &RandomSpawn::delay)
      .Field("keepRotation", &RandomSpawn::keepRotation)
      .Method("Initiate", &RandomSpawn::Initiate)
      .Method("Spawn", &RandomSpawn::Spawn);
}
