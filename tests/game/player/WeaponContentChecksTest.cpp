// The weapons' content checks: a small complete world passes, and each fault that would only
// show in play as a gun that never hits, stops in mid-air or fills its magazine with -1 is
// reported with its file, pointer and reason.
#include <gtest/gtest.h>

#include <string>

#include "game/player/WeaponContentChecks.h"
#include "tests/app/ContentCheckFixture.h"

namespace {

using app_testing::Fault;
using app_testing::Files;
using app_testing::Replace;

// Returns a new set of files, path to JSON text, on each call, so a test can break its copy
// freely. The faults below find their place by searching for exact snippets of this text, and the
// expected pointers count its array positions; changing spacing, key order or component order here
// means changing them too.
Files GoodWorld() {
  Files files;
  // No file below uses Pickup or Flank. They are in the table so that the faults which add them to
  // a mask name a real layer and meet the trigger-volume rule.
  files["layers.json"] = R"({"layers": {"Default": 0, "IgnoreRaycast": 2, "Player": 8, "Enemy": 9, "Pickup": 11,
                                        "Flank": 14}})";
  files["build.json"] = R"({"scenes": [{"name": "Range", "index": 0}]})";
  // The one object tagged Enemy, with both a collider and a health component, on the Enemy layer.
  // The `DamagableTags` of all three weapons rely on it.
  files["templates/Enemy.json"] = R"({"kind": "template", "root": {"name": "Enemy", "tag": "Enemy", "layer": "Enemy",
      "components": [{"type": "SphereCollider"}, {"type": "EnemyHealth"}]}})";
  // Has a collider but no health, so its tag exists in the content while nothing carrying it can
  // be damaged. That separates the 'Crate' fault from the one for a tag nobody carries.
  files["templates/Crate.json"] = R"({"kind": "template", "root": {"name": "Crate", "tag": "Crate", "layer": "Enemy",
      "components": [{"type": "BoxCollider"}]}})";
  // Meets both demands on an impact effect: it holds no collider, and its TimedDestructor is
  // pooled. Two of the faults each take one of these away.
  files["templates/Impact.json"] = R"({"kind": "template", "root": {"name": "Impact",
      "components": [{"type": "ParticleSystem"}, {"type": "TimedDestructor", "settings": {"timeout": 0.5, "pooled": true}}]}})";
  // The gun is component 0 and its reserve component 1, which is why the faults of this file point
  // at /root/components/0. The `ammunition` id refers to the AmmoModule beside it.
  files["templates/Gun.json"] = R"({"kind": "template", "root": {"name": "Gun", "id": "self", "components": [
      {"type": "HitscanGun", "id": "gun", "settings": {"spawner": "self", "ammunition": "ammo", "DamagableTags": ["Enemy"],
       "damagableMask": ["Enemy"], "mask": ["Default", "Enemy"], "canReload": true, "clipSize": 12, "ammoInClip": 12,
       "coneRange": [1, 4], "range": 50, "ImpactFX": {"template": "templates/Impact"}}},
      {"type": "AmmoModule", "id": "ammo", "settings": {"remainingAmmo": 36}}]}})";
  // The weapon sits two children deep to prove that pointers follow nesting. No scene object uses
  // this template, yet its faults are expected, so templates must be checked in their own right.
  // With `canReload` false it needs no AmmoModule.
  files["templates/Blaster.json"] = R"({"kind": "template", "root": {"name": "Blaster", "children": [
      {"name": "Hand", "children": [{"name": "Muzzle", "id": "muzzle", "components": [
        {"type": "Shotgun", "settings": {"spawner": "muzzle", "DamagableTags": ["Enemy"], "damagableMask": ["Enemy"],
         "mask": ["Default", "Enemy"], "canReload": false, "rangeDistance": [3, 10], "thickness": 0.5}}]}]}]}})";
  // A fault in `rayRange` is expected at the Launcher's `projectileTemplate`, not in this file,
  // since the check starts from the weapon and looks into the projectile it names.
  files["templates/Rocket.json"] = R"({"kind": "template", "root": {"name": "Rocket", "components": [
      {"type": "Bullet", "settings": {"damagingTag": "Enemy", "timeout": 3, "rayRange": 0.8, "mask": ["Default", "Enemy"]}}]}})";
  files["templates/Launcher.json"] = R"({"kind": "template", "root": {"name": "Launcher", "id": "self", "components": [
      {"type": "ProjectileWeapon", "settings": {"spawner": "self", "DamagableTags": ["Enemy"], "damagableMask": ["Enemy"],
       "projectileTemplate": {"template": "templates/Rocket"}, "burstSize": 3, "burstFireRate": 1, "coneSize": 0.05,
       "projectileForce": 20}}]}})";
  // Positions in `objects` matter: Tuned is entry 2, so a fault in its overrides is reported at
  // /objects/2/overrides. Shooter uses the same template without overrides.
  files["scenes/Range.json"] = R"({"kind": "scene", "objects": [
      {"name": "Floor", "components": [{"type": "BoxCollider"}]},
      {"template": "templates/Gun", "name": "Shooter"},
      {"template": "templates/Gun", "name": "Tuned", "overrides": {"gun": {"range": 80}}},
      {"template": "templates/Launcher", "name": "Launcher"}]})";
  return files;
}

// The weapon checks are installed in the constructor, so they are in the validator before a test
// body calls Validate.
class WeaponContentChecksTest : public app_testing::ContentCheckFixture {
 protected:
  WeaponContentChecksTest() { WeaponContentChecks::Install(validator); }
};

// The baseline for the tests below: since the untouched world gives no errors, whatever they
// report comes from the snippet they changed.
TEST_F(WeaponContentChecksTest, ACompleteWorldHasNoProblems) {
  const engine::ContentErrors errors = Validate(GoodWorld());
  EXPECT_TRUE(errors.empty()) << errors.ToString();
}

// Each row makes one change to a good world and gives the complete message expected for it, with
// file, JSON pointer and reason, so rewording a message or moving a field in the checks shows up
// here.
TEST_F(WeaponContentChecksTest, EachFaultIsReportedAtItsField) {
  const Fault faults[] = {
      {"reloadable without a reserve",
       [](Files& f) { Replace(f, "templates/Gun.json", R"("ammunition": "ammo", )", ""); },
       "templates/Gun.json: /root/components/0/settings/ammunition: a reloadable gun needs an AmmoModule: without one "
       "a reload would fill the magazine with the -1 a missing reserve reports"},
      {"a projectile weapon without a projectile",
       [](Files& f) { Replace(f, "templates/Launcher.json", R"("projectileTemplate": {"template": "templates/Rocket"}, )", ""); },
       "templates/Launcher.json: /root/components/0/settings/projectileTemplate: no projectile: name a template with a Bullet"},
      {"a projectile that never probes",
       [](Files& f) { Replace(f, "templates/Rocket.json", R"("rayRange": 0.8)", R"("rayRange": 0)"); },
       "templates/Launcher.json: /root/components/0/settings/projectileTemplate: the projectile's rayRange must be above 0 "
       "world units, or it never strikes anything"},
      {"bursts of no shots",
       [](Files& f) { Replace(f, "templates/Launcher.json", R"("burstSize": 3)", R"("burstSize": 0)"); },
       "templates/Launcher.json: /root/components/0/settings/burstSize: must be 1 or more shots"},
      {"reloadable without a magazine",
       [](Files& f) { Replace(f, "templates/Gun.json", R"("clipSize": 12)", R"("clipSize": 0)"); },
       "templates/Gun.json: /root/components/0/settings/clipSize: a reloadable gun needs a magazine that shots use up (clipSize above 0)"},
      {"a stopping mask with the flank layer",
       [](Files& f) {
         // Default and Enemy stay in the mask, so the added Flank layer is the only thing wrong
         // with it.
         Replace(f, "templates/Gun.json", R"("mask": ["Default", "Enemy"])",
                 R"("mask": ["Default", "Enemy", "Flank"])");
       },
       "templates/Gun.json: /root/components/0/settings/mask: leave out the Flank layer: queries see its trigger volumes and would stop on them"},
      {"a receiver mask with the pickup layer",
       [](Files& f) {
         // Enemy is kept beside Pickup; dropping it would also leave the tagged receivers outside
         // the mask and add a second error.
         Replace(f, "templates/Gun.json", R"("damagableMask": ["Enemy"])", R"("damagableMask": ["Enemy", "Pickup"])");
       },
       "templates/Gun.json: /root/components/0/settings/damagableMask: leave out the Pickup layer: queries see its trigger volumes and would stop on them"},
      {"an empty stopping mask",
       [](Files& f) { Replace(f, "templates/Gun.json", R"("mask": ["Default", "Enemy"])", R"("mask": [])"); },
       "templates/Gun.json: /root/components/0/settings/mask: names no layer: shots would pass through walls and bodies"},
      {"a tag nobody carries",
       [](Files& f) {
         // The valid tag stays first, so the pointer must end in /1, the position of the misspelt
         // entry, and not at the whole list.
         Replace(f, "templates/Gun.json", R"("DamagableTags": ["Enemy"])", R"("DamagableTags": ["Enemy", "Enemi"])");
       },
       "templates/Gun.json: /root/components/0/settings/DamagableTags/1: no object in the content carries the tag 'Enemi'"},
      {"a tag on nothing that takes damage",
       [](Files& f) {
         // The tag is swapped, not added, so the complaint is about entry 0.
         Replace(f, "templates/Gun.json", R"("DamagableTags": ["Enemy"])", R"("DamagableTags": ["Crate"])");
       },
       "templates/Gun.json: /root/components/0/settings/DamagableTags/0: no object tagged 'Crate' can take damage: none has a collider and a health component"},
      {"receivers on layers the sweep leaves out",
       [](Files& f) {
         // Player is a known layer, so the name itself is accepted. The fault is that the Enemy
         // template's layer is no longer among those swept for receivers.
         Replace(f, "templates/Gun.json", R"("damagableMask": ["Enemy"])", R"("damagableMask": ["Player"])");
       },
       "templates/Gun.json: /root/components/0/settings/DamagableTags/0: the objects tagged 'Enemy' that can take damage are on layers (Enemy) that damagableMask leaves out"},
      {"no tags",
       [](Files& f) { Replace(f, "templates/Gun.json", R"("DamagableTags": ["Enemy"])", R"("DamagableTags": [])"); },
       "templates/Gun.json: /root/components/0/settings/DamagableTags: names no tag: the weapon could never damage anything"},
      {"an impact that never returns to the pool",
       [](Files& f) { Replace(f, "templates/Impact.json", R"("pooled": true)", R"("pooled": false)"); },
       "templates/Gun.json: /root/components/0/settings/ImpactFX: the impact effect never goes back to the object pool: give it a TimedDestructor with pooled set"},
      {"an impact with a collider",
       [](Files& f) {
         // The collider goes into the Impact file, but the error belongs to the gun whose
         // `ImpactFX` names it. `pooled` stays true, so the pool rule is not broken as well.
         Replace(f, "templates/Impact.json", R"({"type": "ParticleSystem"})",
                 R"({"type": "ParticleSystem"}, {"type": "SphereCollider"})");
       },
       "templates/Gun.json: /root/components/0/settings/ImpactFX: the impact effect holds a collider, which later shots would stop on"},
      {"a spread range upside down",
       [](Files& f) { Replace(f, "templates/Gun.json", R"("coneRange": [1, 4])", R"("coneRange": [4, 1])"); },
       "templates/Gun.json: /root/components/0/settings/coneRange: the minimum spread is above the maximum"},
      {"no firing origin", [](Files& f) { Replace(f, "templates/Gun.json", R"("spawner": "self", )", ""); },
       "templates/Gun.json: /root/components/0/settings/spawner: no firing origin: name the transform shots start from and aim along"},
      {"a shotgun whose falloff is upside down, deep in its file",
       [](Files& f) {
         // Each of the two child steps down to Muzzle adds a /children/0 to the expected pointer.
         Replace(f, "templates/Blaster.json", R"("rangeDistance": [3, 10])", R"("rangeDistance": [10, 3])");
       },
       "templates/Blaster.json: /root/children/0/children/0/components/0/settings/rangeDistance: the full-damage distance must be below the far one"},
      {"a shotgun sweeps its stopping mask for receivers",
       [](Files& f) {
         // `damagableMask` still holds Enemy here, and the error names `mask` all the same: a
         // shotgun's receivers are compared with its stopping mask, while those of the hitscan gun
         // above are compared with `damagableMask`.
         Replace(f, "templates/Blaster.json", R"("mask": ["Default", "Enemy"])", R"("mask": ["Default"])");
       },
       "templates/Blaster.json: /root/children/0/children/0/components/0/settings/DamagableTags/0: the objects tagged 'Enemy' that can take damage are on layers (Enemy) that mask leaves out"},
      {"an instance whose overrides break the gun",
       [](Files& f) {
         // The template itself stays valid and only the Tuned instance breaks, so the checks have
         // to look at the settings as they are after the overrides. Enemy is absent from this mask
         // without a second error, because the gun finds its receivers through `damagableMask`.
         Replace(f, "scenes/Range.json", R"({"gun": {"range": 80}})",
                 R"({"gun": {"range": 80, "mask": ["Default", "Flank"]}})");
       },
       "scenes/Range.json: /objects/2/overrides: templates/Gun at #0 mask: leave out the Flank layer: queries see its trigger volumes and would stop on them"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    // Built anew for every row, so no fault carries over into the next.
    Files files = GoodWorld();
    fault.inject(files);
    const engine::ContentErrors errors = Validate(files);
    // Exactly one error is required, so a change that upsets a second rule, or is repeated for
    // every user of a template, fails too. Being an assertion, it also ends the test at the first
    // such row, and guards the index below.
    ASSERT_EQ(errors.size(), 1u) << errors.ToString();
    EXPECT_EQ(errors.list()[0].ToString(), fault.expected);
  }
}

TEST_F(WeaponContentChecksTest, AFaultOfATemplateIsReportedOnceInItsOwnFileNotWhereItIsUsed) {
  Files files = GoodWorld();
  // Shooter and Tuned both inherit this reversed range, so a check that repeated template faults
  // at each use would give three errors instead of one.
  Replace(files, "templates/Gun.json", R"("coneRange": [1, 4])", R"("coneRange": [4, 1])");
  // Two instances in the scene, one of them with overrides that leave the spread alone.
  const engine::ContentErrors errors = Validate(files);
  ASSERT_EQ(errors.size(), 1u) << errors.ToString();
  // The count alone would also accept a single report made at a scene object; the file name
  // settles that it belongs to the template.
  EXPECT_EQ(errors.list()[0].file, "templates/Gun.json");
}

}  // namespace
