#pragma once
// The perks the round-end screen offers; each is active for the next round only.
namespace engine {
class TypeRegistry;
}

enum class Powerups {
  Investment = 0,
  Multiplier = 1,
  MaxHealthPacks = 2,
  StrongHealthPacks = 3,
  MobileHealthPacks = 4,
  ExtendedMag = 5,
  ExtraAmmo = 6,
  StartingWeapon = 7,
};

inline constexpr int kPowerupCount = 8;

void RegisterPowerups(engine::TypeRegistry& registry);
