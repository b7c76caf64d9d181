/*
 * Ties the four kinds of hit to their content names, so the damageType field of a Damage record
 * can be given as text.
 */
#include "game/player/DamageType.h"

#include "engine/core/TypeRegistry.h"

void RegisterDamageType(engine::TypeRegistry& registry) {
  registry.Enum<DamageType>("DamageType", {{"LightBullet", DamageType::LightBullet},
                                           {"HeavyBullet", DamageType::HeavyBullet},
                                           {"Melee", DamageType::Melee},
                                           {"Explosion", DamageType::Explosion}});
}
