#pragma once
// The kinds of ammunition. The values index the player's ammunition inventory and name the kind
// an ammunition drop carries.
namespace engine {
class TypeRegistry;
}

enum class AmmoType : int {
  Light = 0,
  Heavy = 1,
  Special = 2,
  HealthPacks = 3,
};

inline constexpr int kAmmoTypeCount = 4;

// Registers the enum's content names ("Light", "Heavy", "Special", "HealthPacks").
void RegisterAmmoType(engine::TypeRegistry& registry);
