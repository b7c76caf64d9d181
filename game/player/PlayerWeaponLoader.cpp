/*
 * Fills the shared catalogue from the directory asset when the component is created, and answers
 * lookups with copies of its entries.
 */
#include "game/player/PlayerWeaponLoader.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

WeaponTemplate PlayerWeaponLoader::GetWeapon(WeaponNames name) {
  const auto found = WeaponSet.find(name);
  if (found != WeaponSet.end()) return found->second;
  // The kind is still filled in; callers recognise a missing entry by its empty weaponTemplate or
  // dropTemplate.
  WeaponTemplate empty;
  empty.weapon = name;
  return empty;
}

void PlayerWeaponLoader::OnCreate() {
  WeaponSet.clear();
  if (!CurrentDirectory) return;
  for (const WeaponTemplate& entry : CurrentDirectory->templates) {
    // emplace never overwrites, so the first entry of a kind stays and the repeat only triggers
    // the error.
    if (!WeaponSet.emplace(entry.weapon, entry).second) {
      engine::LogError(
          fmt::format("PlayerWeaponLoader: the weapon directory has a second entry for {}; loading stops there",
                      WeaponNameOf(entry.weapon)));
      return;
    }
  }
}

void PlayerWeaponLoader::Register(engine::TypeRegistry& registry) {
  registry.Component<PlayerWeaponLoader>("PlayerWeaponLoader")
      .Field("CurrentDirectory", &PlayerWeaponLoader::CurrentDirectory);
}
