/*
 * Validates the weapons found in scenes and templates and reports each problem at the JSON
 * position that causes it. A scene check and a content check share one State: both collect facts
 * about tags and walk built objects beside their JSON, storing findings as pending. Tag problems
 * depend on objects elsewhere in the content, so nothing is reported until Resolve runs at the end
 * of the content check. That check must therefore come after the scene checks, and it empties the
 * State when it is done.
 */
#include "game/player/WeaponContentChecks.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentValidator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/content/LayerTable.h"
#include "game/player/HealingGun.h"
#include "game/player/HitscanGun.h"
#include "game/player/IDamagable.h"
#include "game/player/ProjectileWeapon.h"
#include "game/player/Shotgun.h"
#include "game/player/Weapon.h"

namespace {

using Json = nlohmann::json;

// Layers whose colliders are trigger volumes (room volumes and boundary markers, pickups):
// queries see triggers, so a mask naming them would stop shots in mid-air.
constexpr const char* kTriggerLayers[] = {"Flank", "Pickup"};

// One problem of one weapon, placed relative to the root of the tree that was checked.
struct Finding {
  std::string place;        // object path below the checked root ("children/2/children/0") and "#component"
  std::string field;        // below the component's settings ("mask", "DamagableTags/1")
  std::string reason;       // empty for a tag check, which is decided once every tag is known
  std::string tag;          // the tag to look up
  std::uint32_t sweep = 0;  // the layers the weapon sweeps for receivers
  std::string sweepField;   // the setting that holds them

  // Identifies a problem when an instance is compared with its template. The sweep bits are part
  // of it, so an override that changes just the mask makes a new key for an otherwise equal tag
  // check: "#1|DamagableTags/0||Enemy|4" becomes "#1|DamagableTags/0||Enemy|8".
  std::string Key() const { return fmt::format("{}|{}|{}|{}|{}", place, field, reason, tag, sweep); }
};

// A finding with the file and pointer it is reported at.
struct Located {
  std::string file;
  std::string pointer;
  std::string prefix;  // for problems reached through a template instance's overrides
  Finding finding;
};

// What the content says about one tag.
struct TagFacts {
  std::uint32_t layers = 0;           // layers of the objects carrying it
  // Bit n stands for layer n, the same form as a mask's bits, so Resolve can compare the two with
  // a plain AND.
  std::uint32_t damagableLayers = 0;  // layers of those that have a collider and a damage receiver
};

// What one validation run has learned so far, shared by the two installed checks and reset after
// the findings are resolved.
struct State {
  std::map<std::string, TagFacts, std::less<>> tags;
  std::vector<Located> pending;
  // Holds the keys of a template's findings, filled the first time an instance with overrides
  // needs them.
  std::map<std::string, std::set<std::string>, std::less<>> templateFindings;  // by template path
  std::set<std::string> templateFiles;                                         // whose tags are known
};

// Lists the set bits from the lowest layer up, using the number where a layer has no name: bits 5
// (layers 0 and 2), with layer 0 named "Default" and layer 2 unnamed, give "Default, 2".
std::string LayerNames(std::uint32_t bits, const engine::LayerTable& layers) {
  std::string names;
  for (int layer = 0; layer < engine::LayerTable::kLayerCount; ++layer) {
    if (!(bits >> layer & 1u)) continue;
    if (!names.empty()) names += ", ";
    const std::string& name = layers.NameOf(layer);
    names += name.empty() ? std::to_string(layer) : name;
  }
  return names;
}

// Range tests need this beside them: NaN compares false with everything, so a test such as value <
// 0 would let it pass.
bool Finite(float value) { return std::isfinite(value); }

bool TreeHasCollider(const engine::GameObject& object) {
  if (object.GetComponent<engine::Collider>()) return true;
  for (const auto& child : object.children())
    if (TreeHasCollider(*child)) return true;
  return false;
}

// Whether a component of the tree goes back to the object pool by itself: a registered bool
// setting "pooled" that is set (TimedDestructor's).
bool TreeReturnsToPool(const engine::GameObject& object) {
  // Looks the setting up by name in the type's registered fields, so a component counts without
  // its class being known here.
  for (const auto& component : object.components()) {
    const engine::TypeInfo* type = component->typeInfo();
    const engine::FieldInfo* field = type ? type->FindField("pooled") : nullptr;
    // The kind is tested before the cast because the field's address is read as a bool; another
    // type behind the same name must not be read that way.
    if (field && field->type.kind == engine::ValueKind::Bool &&
        *static_cast<const bool*>(field->access(static_cast<engine::Component*>(component.get()))))
      return true;
  }
  for (const auto& child : object.children())
    if (TreeReturnsToPool(*child)) return true;
  return false;
}

// Checks one weapon and appends its findings to the caller's list. It knows places but no files,
// so the same rules serve a file's own weapons, template instances and whole templates. It keeps
// references to the layer table and the list, which must outlive it.
class WeaponCheck {
 public:
  WeaponCheck(const engine::LayerTable& layers, std::string place, std::vector<Finding>& out)
      : layers_(layers), place_(std::move(place)), out_(out) {}

  // Runs the rules common to weapons, then those of each kind that fits. The kinds overlap: a
  // Shotgun is also a HitscanGun and goes through both CheckGun and CheckShotgun.
  void Check(const Weapon& weapon) {
    const auto* gun = dynamic_cast<const HitscanGun*>(&weapon);
    const auto* shotgun = dynamic_cast<const Shotgun*>(&weapon);
    // The shotgun sweeps its stopping mask for receivers; every other weapon its damagableMask.
    const engine::LayerMask sweep = shotgun ? shotgun->mask : weapon.damagableMask;
    const char* sweepField = shotgun ? "mask" : "damagableMask";

    // The healing gun heals and never fires a ray: it needs no receivers.
    const bool heals = dynamic_cast<const HealingGun*>(&weapon) != nullptr;
    // An empty damagableMask is a problem just for weapons that sweep it. The healing gun and the
    // shotgun may leave it empty, but trigger layers are refused there too.
    if (heals) TriggerLayers("damagableMask", weapon.damagableMask);
    else if (!shotgun) Mask("damagableMask", weapon.damagableMask, "the weapon could never damage anything");
    else TriggerLayers("damagableMask", weapon.damagableMask);
    if (weapon.DamagableTags.empty() && !heals)
      Add("DamagableTags", "names no tag: the weapon could never damage anything");
    // Empty entries are decided here. The others become findings without a reason, which Resolve
    // settles once the tags are known, and they carry the mask to compare with. The index in the
    // field makes the report point at the entry, as in "DamagableTags/1".
    for (std::size_t i = 0; i < weapon.DamagableTags.size(); ++i) {
      const std::string field = fmt::format("DamagableTags/{}", i);
      if (weapon.DamagableTags[i].empty()) Add(field, "an empty tag");
      else out_.push_back(Finding{place_, field, "", weapon.DamagableTags[i], sweep.bits, sweepField});
    }
    // An interval of 0 is allowed: FireControl then fires on each frame in which the trigger is
    // held and time has moved on.
    if (!Finite(weapon.fireRate) || weapon.fireRate < 0.0f) Add("fireRate", "must be 0 or more seconds");
    if (!Finite(weapon.takeOutTime) || weapon.takeOutTime < 0.0f) Add("takeOutTime", "must be 0 or more seconds");
    if (!Finite(weapon.putAwayTime) || weapon.putAwayTime < 0.0f) Add("putAwayTime", "must be 0 or more seconds");
    // Weapon::Origin falls back on the weapon's own transform without complaint, so the lack is
    // reported here.
    if (!weapon.spawner) Add("spawner", "no firing origin: name the transform shots start from and aim along");
    if (gun) CheckGun(*gun);
    if (shotgun) CheckShotgun(*shotgun);
    if (const auto* launcher = dynamic_cast<const ProjectileWeapon*>(&weapon)) CheckLauncher(*launcher);
  }

 private:
  void CheckGun(const HitscanGun& gun) {
    Mask("mask", gun.mask, "shots would pass through walls and bodies");
    if (!Finite(gun.range) || gun.range <= 0.0f) Add("range", "must be above 0 world units");
    if (!Finite(gun.reloadTime) || gun.reloadTime < 0.0f) Add("reloadTime", "must be 0 or more seconds");
    if (gun.ammoInClip < 0) Add("ammoInClip", "cannot be negative");
    // The order of minimum and maximum is compared only once both are known to be finite and the
    // minimum is not negative, so one bad pair gives one finding.
    if (!Finite(gun.coneRange.x) || !Finite(gun.coneRange.y) || gun.coneRange.x < 0.0f)
      Add("coneRange", "the spread cannot be negative");
    else if (gun.coneRange.x > gun.coneRange.y) Add("coneRange", "the minimum spread is above the maximum");
    // Weapon::TakeAmmo returns -1 when there is no module, and that number is no count of rounds.
    if (gun.canReload && !gun.ammunition)
      Add("ammunition",
          "a reloadable gun needs an AmmoModule: without one a reload would fill the magazine with the -1 a "
          "missing reserve reports");
    if (gun.canReload && gun.clipSize <= 0)
      Add("clipSize", "a reloadable gun needs a magazine that shots use up (clipSize above 0)");
    // The effect is optional; the two rules apply when one is named, and they look through its
    // whole tree because the collider or the pooled component may sit on a child.
    if (const engine::GameObject* impact = gun.ImpactFX.get()) {
      if (TreeHasCollider(*impact))
        Add("ImpactFX", "the impact effect holds a collider, which later shots would stop on");
      if (!TreeReturnsToPool(*impact))
        Add("ImpactFX",
            "the impact effect never goes back to the object pool: give it a TimedDestructor with pooled set");
    }
  }

  void CheckShotgun(const Shotgun& shotgun) {
    if (!Finite(shotgun.thickness) || shotgun.thickness <= 0.0f) Add("thickness", "must be above 0 world units");
    const engine::Vec2 range = shotgun.rangeDistance;
    // Equal distances are refused as well, since they leave no band for the damage to fall off in;
    // Shotgun::DamageAt would then drop from full damage straight to 0.
    if (!Finite(range.x) || !Finite(range.y) || range.x < 0.0f) Add("rangeDistance", "distances cannot be negative");
    else if (range.x >= range.y) Add("rangeDistance", "the full-damage distance must be below the far one");
  }

  void CheckLauncher(const ProjectileWeapon& launcher) {
    if (launcher.burstSize < 1) Add("burstSize", "must be 1 or more shots");
    if (!Finite(launcher.burstFireRate) || launcher.burstFireRate < 0.0f) Add("burstFireRate", "must be 0 or more seconds");
    if (!Finite(launcher.coneSize) || launcher.coneSize < 0.0f) Add("coneSize", "the spread cannot be negative");
    if (!Finite(launcher.projectileForce) || launcher.projectileForce <= 0.0f)
      Add("projectileForce", "must be above 0 world units per second");
    const Bullet* projectile = launcher.projectileTemplate.get();
    // Leaves at once because the checks below read the projectile's own settings.
    if (!projectile) {
      Add("projectileTemplate", "no projectile: name a template with a Bullet");
      return;
    }
    if (!Finite(projectile->rayRange) || projectile->rayRange <= 0.0f)
      Add("projectileTemplate", "the projectile's rayRange must be above 0 world units, or it never strikes anything");
    if (!Finite(projectile->timeout) || projectile->timeout <= 0.0f)
      Add("projectileTemplate", "the projectile's timeout must be above 0 seconds");
    if (projectile->mask.bits == 0)
      Add("projectileTemplate", "the projectile's mask names no layer: it would fly through everything");
  }

  // Applies both mask rules. An empty mask contains no trigger layer, so it yields the one finding
  // about being empty.
  void Mask(const std::string& field, engine::LayerMask mask, const char* emptyMeans) {
    if (mask.bits == 0) Add(field, fmt::format("names no layer: {}", emptyMeans));
    TriggerLayers(field, mask);
  }
  void TriggerLayers(const std::string& field, engine::LayerMask mask) {
    for (const char* name : kTriggerLayers) {
      const std::optional<int> layer = layers_.IndexOf(name);
      // A layer table without this name has no such layer to leave out, so the name is skipped.
      if (layer && mask.Contains(*layer))
        Add(field, fmt::format("leave out the {} layer: queries see its trigger volumes and would stop on them", name));
    }
  }
  // The reason must not be empty: an empty one marks a tag check, which Resolve would then try to
  // look up.
  void Add(const std::string& field, std::string reason) { out_.push_back(Finding{place_, field, std::move(reason)}); }

  const engine::LayerTable& layers_;
  std::string place_;
  std::vector<Finding>& out_;
};

// Every weapon finding of a whole tree, placed relative to its root.
void CheckTree(const engine::GameObject& object, const std::string& place, const engine::LayerTable& layers,
               std::vector<Finding>& out) {
  const auto& components = object.components();
  // Places are built as the path followed by the component index: component 1 of the root's child
  // 2 is "/children/2#1", and component 0 of the root itself is "#0".
  for (std::size_t i = 0; i < components.size(); ++i)
    if (const auto* weapon = dynamic_cast<const Weapon*>(components[i].get()))
      WeaponCheck(layers, fmt::format("{}#{}", place, i), out).Check(*weapon);
  const auto& children = object.children();
  for (std::size_t i = 0; i < children.size(); ++i)
    CheckTree(*children[i], fmt::format("{}/children/{}", place, i), layers, out);
}

void CollectTags(const engine::GameObject& object, State& state) {
  // The entry is created even when the object cannot take damage, which lets Resolve tell an
  // unknown tag from one whose objects have no receiver.
  TagFacts& facts = state.tags[object.tag()];
  // The layer must lie between 0 and 31, or the shift is undefined.
  const std::uint32_t bit = 1u << object.layer();
  facts.layers |= bit;
  // Both must be on the same object, because the hit tests look for the receiver on the object of
  // the collider they struck.
  if (object.GetComponent<IDamagable>() && object.GetComponent<engine::Collider>()) facts.damagableLayers |= bit;
  for (const auto& child : object.children()) CollectTags(*child, state);
}

// Walks a file's built tree beside its JSON, so every weapon defined in the file is reported at
// its own pointer. Objects copied from a template instance are checked in that template's file;
// here only what the instance's overrides changed is reported, at the overrides.
class FileWalk {
 public:
  FileWalk(std::string file, engine::ContentLibrary& library, State& state)
      : file_(std::move(file)), library_(library), state_(state) {}

  // Pairs a built object with its JSON node. Parts that came from a template stand first and those
  // the node lists stand last, so the node's entries are matched from the end. With 5 built
  // components and 2 listed, the first own one is index 3, and index 4 is reported under
  // "/components/1/settings".
  void Object(const engine::GameObject& object, const Json& node, const std::string& pointer) {
    const auto& components = object.components();
    const auto& children = object.children();
    const Json* ownComponents =
        node.contains("components") && node["components"].is_array() ? &node["components"] : nullptr;
    const Json* ownChildren = node.contains("children") && node["children"].is_array() ? &node["children"] : nullptr;
    const std::size_t addedComponents = ownComponents ? ownComponents->size() : 0;
    const std::size_t addedChildren = ownChildren ? ownChildren->size() : 0;
    // The sizes are unsigned, so this test also keeps the two subtractions below from wrapping
    // round to huge indices.
    if (addedComponents > components.size() || addedChildren > children.size()) return;  // not this file's shape
    const std::size_t firstOwnComponent = components.size() - addedComponents;
    const std::size_t firstOwnChild = children.size() - addedChildren;

    if (node.contains("template") && node["template"].is_string())
      Instance(object, node, pointer, firstOwnComponent, firstOwnChild);
    for (std::size_t i = firstOwnComponent; i < components.size(); ++i)
      if (const auto* weapon = dynamic_cast<const Weapon*>(components[i].get())) {
        std::vector<Finding> found;
        // The place stays empty because the JSON pointer already names the component.
        WeaponCheck(library_.layers(), "", found).Check(*weapon);
        const std::string at = fmt::format("{}/components/{}/settings", pointer, i - firstOwnComponent);
        for (Finding& finding : found) {
          // Built in a statement of its own: arguments have no fixed order of evaluation, so
          // inside the call the field could be read after the finding was moved from.
          const std::string fieldPointer = at + "/" + finding.field;
          Report(fieldPointer, "", std::move(finding));
        }
      }
    for (std::size_t i = firstOwnChild; i < children.size(); ++i)
      Object(*children[i], (*ownChildren)[i - firstOwnChild],
             fmt::format("{}/children/{}", pointer, i - firstOwnChild));
  }

 private:
  // The part of an instance that its template made: reported only where it differs from the
  // template's own findings, that is where this file's overrides made it so.
  void Instance(const engine::GameObject& object, const Json& node, const std::string& pointer,
                std::size_t templateComponents, std::size_t templateChildren) {
    // Without overrides the copied part equals the template, whose own file reports its problems.
    if (!node.contains("overrides")) return;
    const std::string path = node["template"].get<std::string>();
    const std::set<std::string>* known = TemplateFindings(path);
    if (!known) return;  // the template does not load; its own problems say why
    std::vector<Finding> found;
    const auto& components = object.components();
    // The places must be spelled exactly as CheckTree spells them from an empty root, "#0" or
    // "/children/0#0"; otherwise no key would match and the template's own problems would be
    // repeated at each instance with overrides.
    for (std::size_t i = 0; i < templateComponents; ++i)
      if (const auto* weapon = dynamic_cast<const Weapon*>(components[i].get()))
        WeaponCheck(library_.layers(), fmt::format("#{}", i), found).Check(*weapon);
    const auto& children = object.children();
    for (std::size_t i = 0; i < templateChildren; ++i)
      CheckTree(*children[i], fmt::format("/children/{}", i), library_.layers(), found);
    for (Finding& finding : found) {
      // If the template already has a bad range and the override sets fireRate to -1, the range
      // finding is dropped here and the fireRate one is reported at the overrides.
      if (known->contains(finding.Key())) continue;
      const std::string prefix = fmt::format("{} at {} {}: ", path, finding.place, finding.field);
      Report(pointer + "/overrides", prefix, std::move(finding));
    }
  }

  const std::set<std::string>* TemplateFindings(const std::string& path) {
    // A template is loaded and checked once per validation and then answered from the stored keys.
    // One that fails to load stores nothing and is tried again at the next instance.
    auto it = state_.templateFindings.find(path);
    if (it != state_.templateFindings.end()) return &it->second;
    engine::ContentErrors ignored;  // a broken template reports itself
    const engine::GameObject* root = library_.LoadTemplate(path, ignored);
    if (!root) return nullptr;
    std::vector<Finding> found;
    CheckTree(*root, "", library_.layers(), found);
    // The address can be handed out because a std::map does not move its elements when others are
    // added; it holds until the State is reset.
    std::set<std::string>& keys = state_.templateFindings[path];
    for (const Finding& finding : found) keys.insert(finding.Key());
    return &keys;
  }

  void Report(const std::string& pointer, const std::string& prefix, Finding finding) {
    state_.pending.push_back(Located{file_, pointer, prefix, std::move(finding)});
  }

  std::string file_;
  engine::ContentLibrary& library_;
  State& state_;
};

// Gives nothing for a file that cannot be read, is malformed or has no object at its top. Parsing
// accepts comments and signals errors by a discarded value instead of an exception.
std::optional<Json> ReadJson(const engine::ContentLibrary& library, const std::string& file) {
  const std::optional<std::string> text = library.source().Read(file);
  if (!text) return std::nullopt;
  Json json = Json::parse(*text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  return json;
}

// Decides the pending findings: tag checks now that every tag of the content is known.
void Resolve(const State& state, const engine::LayerTable& layers, engine::ContentErrors& errors) {
  // Keeps a repeated combination of file, pointer and text from being reported twice.
  std::set<std::string> seen;
  for (const Located& located : state.pending) {
    const Finding& finding = located.finding;
    std::string reason = finding.reason;
    if (reason.empty()) {
      // Tag problems are tried from the broadest to the narrowest: unknown tag, no receiver at
      // all, receivers on other layers. One shared layer is enough to pass: receivers on layers 3
      // and 5 (bits 40) satisfy a sweep of 8, while a sweep of 16 is reported.
      const auto facts = state.tags.find(finding.tag);
      if (facts == state.tags.end()) reason = fmt::format("no object in the content carries the tag '{}'", finding.tag);
      else if (facts->second.damagableLayers == 0)
        reason = fmt::format("no object tagged '{}' can take damage: none has a collider and a health component",
                             finding.tag);
      else if ((facts->second.damagableLayers & finding.sweep) == 0)
        reason = fmt::format("the objects tagged '{}' that can take damage are on layers ({}) that {} leaves out",
                             finding.tag, LayerNames(facts->second.damagableLayers, layers), finding.sweepField);
      else continue;
    }
    const std::string text = located.prefix + reason;
    if (seen.insert(located.file + "|" + located.pointer + "|" + text).second)
      errors.Add(located.file, located.pointer, text);
  }
}

}  // namespace

void WeaponContentChecks::Install(engine::ContentValidator& validator) {
  // Shared ownership, because both callbacks keep the State after Install has returned.
  auto state = std::make_shared<State>();
  validator.AddSceneCheck([state](const engine::ContentValidator::SceneView& scene, engine::ContentLibrary& library,
                                  engine::ContentErrors&) {
    // Tags are collected before the JSON is looked at, so a scene that cannot be walked still
    // counts for the tag checks of other files.
    for (const auto& root : scene.roots) CollectTags(*root, *state);
    const std::optional<Json> json = ReadJson(library, std::string(scene.file));
    if (!json || !json->contains("objects") || !(*json)["objects"].is_array()) return;
    const Json& objects = (*json)["objects"];
    // Roots and JSON entries are paired by index; with different counts, findings would land on
    // the wrong objects.
    if (objects.size() != scene.roots.size()) return;
    FileWalk walk(std::string(scene.file), library, *state);
    for (std::size_t i = 0; i < objects.size(); ++i)
      walk.Object(*scene.roots[i], objects[i], fmt::format("/objects/{}", i));
  });
  validator.AddContentCheck([state](engine::ContentLibrary& library, engine::ContentErrors& errors) {
    for (const std::string& file : library.source().List()) {
      if (!file.ends_with(".json")) continue;
      const std::optional<Json> json = ReadJson(library, file);
      if (!json || json->value("kind", "") != "template" || !json->contains("root")) continue;
      engine::ContentErrors ignored;  // a file that does not load reports itself elsewhere
      // Templates are loaded by path without the five characters of ".json": "guns/rifle.json" is
      // loaded as "guns/rifle".
      const engine::GameObject* root = library.LoadTemplate(file.substr(0, file.size() - 5), ignored);
      if (!root) continue;
      CollectTags(*root, *state);
      FileWalk(file, library, *state).Object(*root, (*json)["root"], "/root");
    }
    // Placed after the loop because the last template may be the one that carries a tag named by
    // an earlier weapon.
    Resolve(*state, library.layers(), errors);
    *state = State();  // the next validation learns its content afresh
  });
}
