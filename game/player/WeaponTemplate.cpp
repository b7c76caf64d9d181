/*
 * Describes the catalogue entry to the type registry as a plain record, binding three content
 * field names to its members.
 */
#include "game/player/WeaponTemplate.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/Weapon.h"

void WeaponTemplate::Register(engine::TypeRegistry& registry) {
  registry.Record<WeaponTemplate>("WeaponTemplate")
      .Field("weapon", &WeaponTemplate::weapon)
      .Field("weaponTemplate", &WeaponTemplate::weaponTemplate)
      .Field("dropTemplate", &WeaponTemplate::dropTemplate);
}
