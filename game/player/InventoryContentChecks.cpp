/*
 * Hooks the inventory checks into content loading at two points: a loader for the weapon directory
 * asset, and one check each for spawner and pickup components. The loader reads the record and
 * passes it to CheckDirectory, which walks all entries and reports every fault through the load
 * context; a single fault makes the loader return null. CheckSpawner and CheckPickup look at one
 * component and return the first problem they meet, or nothing, so a later fault shows up only
 * once the earlier one is gone.
 */
#include "game/player/InventoryContentChecks.h"

#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/content/AssetLoadContext.h"
#include "engine/content/AssetLoaderRegistry.h"
#include "engine/content/RecordCheckRegistry.h"
#include "engine/core/GameObject.h"
#include "game/player/PlayerWeaponDirectory.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponPickup.h"
#include "game/player/WeaponSpawner.h"

namespace {

std::string Name(WeaponNames kind) { return std::string(WeaponNameOf(kind)); }

// Reports every fault of the directory at its entry's field; true when there is none.
bool CheckDirectory(const PlayerWeaponDirectory& directory, engine::AssetLoadContext& context) {
  bool fine = true;
  for (std::size_t i = 0; i < directory.templates.size(); ++i) {
    const WeaponTemplate& entry = directory.templates[i];
    // The prefix matches the "/settings" that the loader hands to ReadRecord; a wrong kind in the
    // third entry is reported at /settings/templates/2/weapon.
    const std::string at = fmt::format("/settings/templates/{}", i);
    // Compares with earlier entries only, so a repeated kind is reported at the later entry and
    // against its first occurrence: with kinds A, B, A, A, entries 2 and 3 both point to entry 0.
    for (std::size_t j = 0; j < i; ++j) {
      if (directory.templates[j].weapon != entry.weapon) continue;
      context.Error(at + "/weapon",
                    fmt::format("a second entry for {} (the first is templates/{}): the catalogue would "
                                "stop loading here",
                                Name(entry.weapon), j));
      fine = false;
      break;
    }
    // Faults set the flag instead of leaving the loop, so one entry can yield up to three errors:
    // repeated kind, held weapon and pickup.
    if (!entry.weaponTemplate) {
      context.Error(at + "/weaponTemplate",
                    fmt::format("no held weapon for {}: it could never be picked up", Name(entry.weapon)));
      fine = false;
    } else if (entry.weaponTemplate->thisWeapon != entry.weapon) {
      context.Error(at + "/weaponTemplate", fmt::format("the held weapon is a {}, not a {}",
                                                        Name(entry.weaponTemplate->thisWeapon), Name(entry.weapon)));
      fine = false;
    }
    // An unset dropTemplate and one without a WeaponPickup both end as null and share the message
    // below; weaponType is read only when a pickup was found.
    const WeaponPickup* pickup = entry.dropTemplate ? entry.dropTemplate->GetComponent<WeaponPickup>() : nullptr;
    if (!pickup) {
      context.Error(at + "/dropTemplate",
                    fmt::format("no pickup template with a WeaponPickup for {}: a {} given away would "
                                "vanish",
                                Name(entry.weapon), Name(entry.weapon)));
      fine = false;
    } else if (pickup->weaponType != entry.weapon) {
      context.Error(at + "/dropTemplate",
                    fmt::format("the pickup is a {}, not a {}", Name(pickup->weaponType), Name(entry.weapon)));
      fine = false;
    }
  }
  return fine;
}

std::optional<engine::SettingsProblem> CheckSpawner(const WeaponSpawner& spawner) {
  if (spawner.numberOfWeapons < 0)
    return engine::SettingsProblem{"numberOfWeapons",
                                   fmt::format("numberOfWeapons is {}: it must be 0 or more", spawner.numberOfWeapons)};
  if (spawner.weaponPool.empty())
    return engine::SettingsProblem{"weaponPool", "the pool is empty: the spawner would have no weapon to place"};
  bool anyWeight = false;
  for (std::size_t i = 0; i < spawner.weaponPool.size(); ++i) {
    const SpawnableWeapon& entry = spawner.weaponPool[i];
    const std::string at = fmt::format("weaponPool/{}", i);
    // A weight of 0 is allowed for single entries, as long as some other entry is positive: 0, 0,
    // 2 passes, while 0, 0, 0 runs through the loop and fails at the anyWeight test after it.
    if (entry.probability < 0.0f)
      return engine::SettingsProblem{at + "/probability",
                                     fmt::format("a weight of {:g}: weights must not be negative", entry.probability)};
    anyWeight = anyWeight || entry.probability > 0.0f;
    // Applies to entries of weight 0 too, although the weights would not select them.
    if (!entry.weaponTemplate || !entry.weaponTemplate->GetComponent<WeaponPickup>())
      return engine::SettingsProblem{at + "/weaponTemplate",
                                     "not a weapon pickup (a template with a WeaponPickup on its root)"};
  }
  if (!anyWeight)
    return engine::SettingsProblem{"weaponPool",
                                   "no entry of the pool has a weight above 0: the draw would mean nothing"};
  return std::nullopt;
}

std::optional<engine::SettingsProblem> CheckPickup(const WeaponPickup& pickup) {
  if (pickup.ammo < 0)
    return engine::SettingsProblem{"ammo", fmt::format("ammo is {}: a reserve cannot be negative", pickup.ammo)};
  if (pickup.ammoInClip < -1)
    return engine::SettingsProblem{
        "ammoInClip", fmt::format("ammoInClip is {}: -1 (a full magazine) or 0 and more", pickup.ammoInClip)};
  // Only an exact 0 in both fields fails. An ammoInClip of -1 with no reserve passes, since it
  // stands for a full magazine, and so does an empty magazine with 30 rounds in reserve.
  if (pickup.ammoInClip == 0 && pickup.ammo == 0)
    return engine::SettingsProblem{"ammo",
                                   "a pickup without rounds (no reserve and an empty magazine): taking it would give "
                                   "the player an empty gun"};
  return std::nullopt;
}

}  // namespace

void InventoryContentChecks::Install(engine::AssetLoaderRegistry& loaders, engine::RecordCheckRegistry& checks) {
  loaders.Register<PlayerWeaponDirectory>(
      PlayerWeaponDirectory::kAssetType,
      [](engine::AssetLoadContext& context) -> std::shared_ptr<PlayerWeaponDirectory> {
        auto directory = std::make_shared<PlayerWeaponDirectory>();
        // A record that cannot be read ends here, so CheckDirectory never sees a half-filled
        // directory.
        if (!context.ReadRecord(context.settings(), *directory, "/settings")) return nullptr;
        if (!CheckDirectory(*directory, context)) return nullptr;
        return directory;
      });
  checks.AddComponent<WeaponSpawner>(&CheckSpawner);
  checks.AddComponent<WeaponPickup>(&CheckPickup);
}
