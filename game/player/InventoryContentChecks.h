#pragma once
// InventoryContentChecks: the content faults of the weapon inventory that play would only show as
// a swap that never happens or a pickup that never appears, checked as the content loads (so the
// validator reports them at the setting at fault and the game refuses them alike):
//  - the weapon directory asset ("PlayerWeaponDirectory"): a second entry of one kind, an entry
//    without its held or pickup template, a held template of another kind, a pickup template
//    without a WeaponPickup of that kind;
//  - a WeaponSpawner whose pool is empty, has no positive weight or a negative one, or names
//    something that is not a weapon pickup, or that places a negative number of weapons;
//  - a WeaponPickup without rounds (no reserve and an empty magazine; -1 is a full one).
namespace engine {
class AssetLoaderRegistry;
class RecordCheckRegistry;
}  // namespace engine

class InventoryContentChecks {
 public:
  // Registers the directory asset's loader and the component checks.
  static void Install(engine::AssetLoaderRegistry& loaders, engine::RecordCheckRegistry& checks);
};
