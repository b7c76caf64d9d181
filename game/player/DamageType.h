#pragma once
// DamageType: the kind of a hit. Carried with every hit for its listeners (hit sounds, flashes);
// no hit is scaled by its type.
#include <cstdint>

namespace engine {
class TypeRegistry;
}

enum class DamageType : std::int32_t {
  LightBullet = 0,
  HeavyBullet = 1,
  Melee = 2,
  Explosion = 3,
};

// Registers the enum's content names ("LightBullet", "HeavyBullet", "Melee", "Explosion").
void RegisterDamageType(engine::TypeRegistry& registry);
