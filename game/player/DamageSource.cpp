/*
 * Ties the two hit sources to the names content writes.
 */
#include "game/player/DamageSource.h"

#include "engine/core/TypeRegistry.h"

void RegisterDamageSource(engine::TypeRegistry& registry) {
  registry.Enum<DamageSource>("DamageSource", {{"Player", DamageSource::Player}, {"Enemy", DamageSource::Enemy}});
}
