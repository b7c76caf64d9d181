/*
 * Walks every object collected from a scene's roots and tests the activators and healing guns
 * among them. Each finding is added to the validator's error list with the scene file, the place
 * and the offending values. Nothing is changed or aborted, so one run reports the findings of all
 * the objects.
 */
#include "game/player/HealingContentChecks.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/content/ContentValidator.h"
#include "engine/core/GameObject.h"
#include "game/common/ObjectTree.h"
#include "game/player/HealingGun.h"
#include "game/player/HealthpackActivator.h"
#include "game/player/PlayerMovement.h"

namespace {

// Gives the place in the form "object <path>: HealingGun/healTime", so that one object among many
// can be found.
std::string Where(const engine::GameObject& object, const char* component, const char* field) {
  return fmt::format("object {}: {}/{}", PathOf(object), component, field);
}

void CheckActivator(const HealthpackActivator& activator, const std::string& file, engine::ContentErrors& errors) {
  // Empty references do not count: with three entries, one of them empty, listed is 2, so asking
  // for 2 packs passes and asking for 3 is reported.
  int listed = 0;
  for (const engine::Ref<engine::GameObject>& pack : activator.healthPacks)
    if (pack) ++listed;
  if (activator.numHealthPacks < 0)
    errors.Add(file, Where(activator.gameObject(), "HealthpackActivator", "numHealthPacks"),
               fmt::format("numHealthPacks is {}: it must be 0 or more", activator.numHealthPacks));
  else if (activator.numHealthPacks > listed)
    errors.Add(file, Where(activator.gameObject(), "HealthpackActivator", "numHealthPacks"),
               fmt::format("numHealthPacks is {} but the level places {} health pack{}: the level would have "
                           "fewer than it asks for",
                           activator.numHealthPacks, listed, listed == 1 ? "" : "s"));
}

void CheckGun(const HealingGun& gun, const std::string& file, engine::ContentErrors& errors) {
  // The gun takes the movement among its parents when none is set.
  const PlayerMovement* walker =
      gun.movement ? gun.movement.get() : gun.gameObject().GetComponentInParent<PlayerMovement>();
  // The comparison is exact because HealingGun::RestoreSpeed writes originalPlayerSpeed over the
  // movement's speed as it stands. Without a movement there is no speed to restore, and the test
  // is skipped.
  if (walker && walker->speed != gun.originalPlayerSpeed)
    errors.Add(file, Where(gun.gameObject(), "HealingGun", "originalPlayerSpeed"),
               fmt::format("originalPlayerSpeed is {:g} but the movement's speed is {:g}: every heal would leave "
                           "the player at another top speed",
                           gun.originalPlayerSpeed, walker->speed));
  // Zero passes here and for healTime. The tests are independent, so one gun can yield three
  // errors.
  if (gun.healAmount < 0.0f)
    errors.Add(file, Where(gun.gameObject(), "HealingGun", "healAmount"),
               fmt::format("healAmount is {:g}: a heal must not take health away", gun.healAmount));
  if (gun.healTime < 0.0f)
    errors.Add(file, Where(gun.gameObject(), "HealingGun", "healTime"),
               fmt::format("healTime is {:g}: it must be 0 or more", gun.healTime));
}

}  // namespace

void HealingContentChecks::Install(engine::ContentValidator& validator) {
  validator.AddSceneCheck(
      [](const engine::ContentValidator::SceneView& scene, engine::ContentLibrary&, engine::ContentErrors& errors) {
        const std::string file(scene.file);
        std::vector<const engine::GameObject*> objects;
        for (const auto& root : scene.roots) CollectTree(*root, objects);
        for (const engine::GameObject* object : objects) {
          // Both lookups run on each object, since one object may carry both components.
          if (const HealthpackActivator* activator = object->GetComponent<HealthpackActivator>())
            CheckActivator(*activator, file, errors);
          if (const HealingGun* gun = object->GetComponent<HealingGun>()) CheckGun(*gun, file, errors);
        }
      });
}
