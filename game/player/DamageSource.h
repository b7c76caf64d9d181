#pragma once
// DamageSource: who dealt a hit. Carried with every hit for its listeners; the health arithmetic
// never reads it.
#include <cstdint>

namespace engine {
class TypeRegistry;
}

enum class DamageSource : std::int32_t {
  Player = 0,
  Enemy = 1,
};

// Registers the enum's content names ("Player", "Enemy").
void RegisterDamageSource(engine::TypeRegistry& registry);
