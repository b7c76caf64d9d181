/*
 * Keeps one table of weapon names indexed by the enum's integer value; both the lookup and the
 * enum's registration read it, so the two cannot disagree.
 */
#include "game/player/WeaponNames.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace {
// The order must follow the enumerators' values: entry 5 is "Shotgun" because WeaponNames::Shotgun
// is 5.
constexpr std::array<std::string_view, kWeaponNamesCount> kNames = {
    "BattleRifle", "Pistol", "SubmachineGun", "AssaultRifle", "LMG", "Shotgun", "Raygun"};
}  // namespace

std::string_view WeaponNameOf(WeaponNames weapon) {
  const int index = static_cast<int>(weapon);
  return index >= 0 && index < kWeaponNamesCount ? kNames[static_cast<std::size_t>(index)] : std::string_view();
}

void RegisterWeaponNames(engine::TypeRegistry& registry) {
  std::vector<std::pair<std::string, WeaponNames>> values;
  for (int i = 0; i < kWeaponNamesCount; ++i)
    values.emplace_back(std::string(kNames[static_cast<std::size_t>(i)]), static_cast<WeaponNames>(i));
  registry.Enum<WeaponNames>("WeaponNames", std::move(values));
}
