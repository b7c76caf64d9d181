/*
 * Gathers the static Register calls of the enemy components behind one function, so a caller needs
 * only a registry.
 */
#include "game/enemies/RegisterEnemies.h"

#include "game/enemies/AnimatedLocomotion.h"
#include "game/enemies/BasicAILocomotion.h"
#include "game/enemies/CriticalSpot.h"
#include "game/enemies/FlashOnHit.h"
#include "game/enemies/Forcefield.h"
#include "game/enemies/PlaySoundOnEnemyHit.h"
#include "game/enemies/RandomSpawn.h"
#include "game/enemies/SpawnRandomCombination.h"

// A new component here needs both its include and its call in this list to be registered with the
// others.
void RegisterEnemyTypes(engine::TypeRegistry& registry) {
  AnimatedLocomotion::Register(registry);
  BasicAILocomotion::Register(registry);
  CriticalSpot::Register(registry);
  FlashOnHit::Register(registry);
  Forcefield::Register(registry);
  PlaySoundOnEnemyHit::Register(registry);
  RandomSpawn::Register(registry);
  SpawnRandomCombination::Register(registry);
}
