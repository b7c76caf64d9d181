/*
 * Exposes the four parts of a hit to content as one record.
 */
#include "game/player/Damage.h"

#include "engine/core/TypeRegistry.h"

void Damage::Register(engine::TypeRegistry& registry) {
  registry.Record<Damage>("Damage")
      .Field("amount", &Damage::amount)
      .Field("source", &Damage::source)
      .Field("damageType", &Damage::damageType)
      .Field("pushForce", &Damage::pushForce);
}
