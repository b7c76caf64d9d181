/*
 * Ties each ammunition kind to its content name, so a field such as AmmoDrop's ammoType can be
 * given as text.
 */
#include "game/player/AmmoType.h"

#include "engine/core/TypeRegistry.h"

void RegisterAmmoType(engine::TypeRegistry& registry) {
  registry.Enum<AmmoType>("AmmoType", {{"Light", AmmoType::Light},
                                       {"Heavy", AmmoType::Heavy},
                                       {"Special", AmmoType::Special},
                                       {"HealthPacks", AmmoType::HealthPacks}});
}
