#include "game/enemies/RegisterEnemies.h"

#include "game/enemies/FlashOnHit.h"
#include "game/enemies/RandomSpawn.h"
#include "game/enemies/SpawnRandomCombination.h"

void RegisterEnemyTypes(engine::TypeRegistry& registry) {
  FlashOnHit::Register(registry);
  RandomSpawn::Register(registry);
  SpawnRandomCombination::Register(registry);
}
