/*
 * Switches on the spawner object of one enemy set-up and registers the record's fields for
 * content.
 */
#include "game/run/MapConfiguration.h"

#include "engine/core/TypeRegistry.h"

void MapConfiguration::Activate() const {
  // A configuration without a spawner is passed over silently.
  if (SquadAI::EnemySpawner* chosen = spawner.get()) chosen->gameObject().SetActive(true);
}

void MapConfiguration::Register(engine::TypeRegistry& registry) {
  registry.Record<MapConfiguration>("MapConfiguration")
      .Field("spawner", &MapConfiguration::spawner)
      .Field("weaponSpawner", &MapConfiguration::weaponSpawner)
      .Field("difficulty", &MapConfiguration::difficulty);
}
