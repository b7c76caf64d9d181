/*
 * Registers the two random spawn markers, so content can use them.
 */
#include "game/enemies/RegisterEnemies.h"

#include "game/enemies/RandomSpawn.h"
#include "game/enemies/SpawnRandomCombination.h"

void RegisterEnemyTypes(engine::TypeRegistry& registry) {
  RandomSpawn::Register(registry);
  SpawnRandomCombination::Register(registry);
}
