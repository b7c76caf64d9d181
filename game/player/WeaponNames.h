#pragma once
// The player weapon kinds. The weapon manager reads a held weapon's kind when it swaps it, and
// weapon skins are stored under the kind's name followed by "Skin".
#include <string_view>

namespace engine {
class TypeRegistry;
}

enum class WeaponNames : int {
  BattleRifle = 0,
  Pistol = 1,
  SubmachineGun = 2,
  AssaultRifle = 3,
  LMG = 4,
  Shotgun = 5,
  Raygun = 6,
};

inline constexpr int kWeaponNamesCount = 7;

// The kind's content name ("BattleRifle", ...); empty for a value outside the enumeration.
std::string_view WeaponNameOf(WeaponNames weapon);

// Registers the enum's content names.
void RegisterWeaponNames(engine::TypeRegistry& registry);
