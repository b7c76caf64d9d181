// The inventory's content checks: a small world with a weapon directory, pickups and a weapon
// spawner passes, and each fault that would only show in play as a swap that never happens, a
// pickup that never appears or an empty gun is reported at its field, in the file that wrote it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/player/InventoryContentChecks.h"
#include "tests/app/ContentCheckFixture.h"

namespace {

using app_testing::Files;
using app_testing::Replace;

// Returns a world the checks accept, as file paths mapped to JSON text. The faults below edit it
// by searching for literal pieces, so a change of spacing, field order or line breaks here has to
// be repeated in their search strings.
Files GoodWorld() {
  Files files;
  files["layers.json"] = R"({"layers": {"Default": 0, "IgnoreRaycast": 2, "Player": 8, "Pickup": 11}})";
  files["build.json"] = R"({"scenes": [{"name": "Arena", "index": 0}]})";
  // Each kind yields two files: Pistol gives templates/Pistol.json, whose gun component the
  // directory refers to by its id, and templates/PistolPickup.json, which the directory, the
  // spawner's pool and placed objects can use.
  for (const char* kind : {"Pistol", "Shotgun"}) {
    files[std::string("templates/") + kind + ".json"] =
        std::string(R"({"kind": "template", "root": {"name": ")") + kind +
        R"(", "components": [{"type": "HitscanGun", "id": "gun", "settings": {"thisWeapon": ")" + kind + R"("}}]}})";
    files[std::string("templates/") + kind + "Pickup.json"] =
        std::string(R"({"kind": "template", "root": {"name": "Pickup",
        "tag": "WeaponDrop", "layer": "Pickup", "components": [{"type": "SphereCollider", "settings": {"isTrigger": true}},
        {"type": "WeaponPickup", "settings": {"weaponType": ")") +
        kind + R"(", "ammo": 30, "ammoInClip": -1}}]}})";
  }
  files["weapons/Directory.json"] = R"({"kind": "asset", "type": "PlayerWeaponDirectory", "settings": {"templates": [
      {"weapon": "Pistol", "weaponTemplate": {"template": "templates/Pistol", "id": "gun"}, "dropTemplate": {"template": "templates/PistolPickup"}},
      {"weapon": "Shotgun", "weaponTemplate": {"template": "templates/Shotgun", "id": "gun"}, "dropTemplate": {"template": "templates/ShotgunPickup"}}]}})";
  // The order of the objects matters, because the expected error pointers use their indexes: the
  // spawner is /objects/2 and the placed pickup is /objects/3.
  files["scenes/Arena.json"] = R"({"kind": "scene", "objects": [
      {"name": "Loader", "components": [{"type": "PlayerWeaponLoader", "settings": {"CurrentDirectory": "weapons/Directory"}}]},
      {"name": "Spot", "id": "spot"},
      {"name": "Weapons", "active": false, "components": [{"type": "WeaponSpawner", "settings": {"spawnPoints": ["spot"],
        "numberOfWeapons": 1, "weaponPool": [{"weaponTemplate": {"template": "templates/PistolPickup"}, "probability": 1},
                                             {"weaponTemplate": {"template": "templates/ShotgunPickup"}, "probability": 2}]}}]},
      {"template": "templates/ShotgunPickup", "name": "Lying"}]})";
  return files;
}

class InventoryContentChecksTest : public app_testing::ContentCheckFixture {
 protected:
  // The checks have to be installed before a test calls Validate, so the constructor does it for
  // both tests.
  InventoryContentChecksTest() { InventoryContentChecks::Install(loaders, checks); }
};

TEST_F(InventoryContentChecksTest, ACompleteWorldHasNoProblems) {
  const engine::ContentErrors errors = Validate(GoodWorld());
  EXPECT_TRUE(errors.empty()) << errors.ToString();
}

struct Fault {
  const char* name;
  std::function<void(Files&)> inject;
  const char* where;   // file: pointer
  const char* reason;  // part of the reason
};

TEST_F(InventoryContentChecksTest, EachFaultIsReportedAtItsField) {
  const Fault faults[] = {
      {"a duplicate directory entry",
       [](Files& f) { Replace(f, "weapons/Directory.json", R"({"weapon": "Shotgun")", R"({"weapon": "Pistol")"); },
       "weapons/Directory.json: /settings/templates/1/weapon", "a second entry for Pistol (the first is templates/0)"},
      {"a held weapon of another kind",
       [](Files& f) {
         // The reference still resolves, since templates/Pistol has a component with the id gun.
         // The fault shows only when that gun's thisWeapon is compared with the entry's weapon.
         Replace(f, "weapons/Directory.json", R"({"template": "templates/Shotgun", "id": "gun"})",
                 R"({"template": "templates/Pistol", "id": "gun"})");
       },
       "weapons/Directory.json: /settings/templates/1/weaponTemplate", "the held weapon is a Pistol, not a Shotgun"},
      {"a pickup template without a pickup",
       [](Files& f) {
         Replace(f, "weapons/Directory.json", R"("dropTemplate": {"template": "templates/ShotgunPickup"})",
                 R"("dropTemplate": {"template": "templates/Shotgun"})");
       },
       "weapons/Directory.json: /settings/templates/1/dropTemplate",
       "no pickup template with a WeaponPickup for Shotgun"},
      {"an empty pool",
       [](Files& f) {
         Replace(f, "scenes/Arena.json",
                 R"("weaponPool": [{"weaponTemplate": {"template": "templates/PistolPickup"}, "probability": 1},
                                             {"weaponTemplate": {"template": "templates/ShotgunPickup"}, "probability": 2}])",
                 R"("weaponPool": [])");
       },
       "scenes/Arena.json: /objects/2/components/0/settings/weaponPool", "the pool is empty"},
      {"a pool without a positive weight",
       [](Files& f) {
         // Both weights have to become 0, as one positive weight left over would keep the pool
         // usable.
         Replace(f, "scenes/Arena.json", R"("probability": 1})", R"("probability": 0})");
         Replace(f, "scenes/Arena.json", R"("probability": 2})", R"("probability": 0})");
       },
       "scenes/Arena.json: /objects/2/components/0/settings/weaponPool", "no entry of the pool has a weight above 0"},
      {"a negative weight",
       [](Files& f) { Replace(f, "scenes/Arena.json", R"("probability": 2})", R"("probability": -2})"); },
       "scenes/Arena.json: /objects/2/components/0/settings/weaponPool/1/probability", "weights must not be negative"},
      {"a pool entry that is no pickup",
       [](Files& f) {
         Replace(f, "scenes/Arena.json", R"({"weaponTemplate": {"template": "templates/PistolPickup"})",
                 R"({"weaponTemplate": {"template": "templates/Pistol"})");
       },
       "scenes/Arena.json: /objects/2/components/0/settings/weaponPool/0/weaponTemplate", "not a weapon pickup"},
      {"a pickup without rounds",
       [](Files& f) {
         // The pickup is used by the directory and by the spawner's pool, yet the error is
         // expected in the template file, where the numbers are written.
         Replace(f, "templates/PistolPickup.json", R"("ammo": 30, "ammoInClip": -1)", R"("ammo": 0, "ammoInClip": 0)");
       },
       "templates/PistolPickup.json: /root/components/1/settings/ammo", "a pickup without rounds"},
      {"a placed pickup emptied by its overrides",
       [](Files& f) {
         // The Shotgun pickup template keeps its 30 rounds, so the fault belongs to the scene and
         // has to be reported at the overrides there.
         Replace(f, "scenes/Arena.json", R"("name": "Lying"})",
                 R"("name": "Lying", "overrides": {"": {"WeaponPickup": {"ammo": 0, "ammoInClip": 0}}}})");
       },
       "scenes/Arena.json: /objects/3/overrides", "a pickup without rounds"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    // A fresh copy for each fault keeps the edits from piling up.
    Files files = GoodWorld();
    fault.inject(files);
    const engine::ContentErrors errors = Validate(files);
    // An assertion, because the next line reads the first element of the list and needs it to
    // exist.
    ASSERT_FALSE(errors.empty());
    const std::string first = errors.list()[0].ToString();
    // rfind with position 0 matches only at the start of the string, so this is a prefix test. A
    // pointer ending in weaponPool would also accept one that goes on to /1/probability; the check
    // of the reason below tells such cases apart. Later errors in the list are not examined.
    EXPECT_EQ(first.rfind(fault.where, 0), 0u) << errors.ToString();
    EXPECT_NE(first.find(fault.reason), std::string::npos) << errors.ToString();
  }
}

}  // namespace
