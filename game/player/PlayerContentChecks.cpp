/*
 * Adds two checks to the content validator. The scene check gathers the objects under all roots of
 * a scene and looks for the camera shake and the player's health. The content check loads each
 * template file and passes its object tree to CheckTree, which sends every Health and the DeadBody
 * of each object to their own checks. Findings go into the caller's error list with the file and a
 * place built by Where, while parse and load errors met on the way land in a local list that is
 * dropped.
 */
#include "game/player/PlayerContentChecks.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/JsonParser.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/content/LayerTable.h"
#include "engine/physics/RigidBody.h"
#include "game/common/ObjectTree.h"
#include "game/player/DeadBody.h"
#include "game/player/EnemyHealth.h"
#include "game/player/Health.h"
#include "game/player/PlayerHealth.h"
#include "game/player/ScreenShake.h"

namespace {

// Gives "object <path>: Health/maxHealth" with a field, and "object <path>: Collider" without one,
// for faults that concern the component as a whole.
std::string Where(const engine::GameObject& object, const char* component, const char* field = nullptr) {
  return field ? fmt::format("object {}: {}/{}", PathOf(object), component, field)
               : fmt::format("object {}: {}", PathOf(object), component);
}

void CheckHealth(const Health& health, const std::string& file, engine::ContentErrors& errors) {
  // Names the component by its derived type, so the report matches what stands on the object; a
  // Health that is neither of the two reads as plain "Health".
  const char* type = dynamic_cast<const EnemyHealth*>(&health)    ? "EnemyHealth"
                     : dynamic_cast<const PlayerHealth*>(&health) ? "PlayerHealth"
                                                                  : "Health";
  // The two values are tested independently, so a component with both at 0 gives two errors.
  if (health.maxHealth <= 0.0f)
    errors.Add(file, Where(health.gameObject(), type, "maxHealth"),
               fmt::format("maxHealth is {:g}: it must be above 0", health.maxHealth));
  if (health.currentHealth <= 0.0f)
    errors.Add(file, Where(health.gameObject(), type, "currentHealth"),
               fmt::format("currentHealth is {:g}: it would start dead and never die", health.currentHealth));
}

void CheckDeadBody(const DeadBody& body, const std::string& file, const engine::LayerTable& layers,
                   engine::ContentErrors& errors) {
  const engine::GameObject& object = body.gameObject();
  const engine::RigidBody* main = body.mainBody.get();
  if (!main) {
    errors.Add(file, Where(object, "DeadBody", "mainBody"), "mainBody is not set: the killing blow would push nothing");
  } else if (!main->GetComponent<engine::Collider>()) {
    // The collider is looked for on the main body's own object; one on a child does not count
    // here.
    errors.Add(file, Where(object, "DeadBody", "mainBody"),
               "mainBody's object has no collider: the body would not be simulated");
  }
  // Equal ends pass: (3, 3) is accepted, (5, 3) is reported.
  if (body.randomForceRange.x > body.randomForceRange.y)
    errors.Add(
        file, Where(object, "DeadBody", "randomForceRange"),
        fmt::format("the minimum {:g} is above the maximum {:g}", body.randomForceRange.x, body.randomForceRange.y));
  // IndexOf gives an empty optional for a layer the table does not know; the loop below skips it,
  // so a project without an "Enemy" layer is still checked against "Player".
  const std::optional<int> living[] = {layers.IndexOf("Player"), layers.IndexOf("Enemy")};
  std::vector<engine::Collider*> colliders;
  object.GetComponentsInChildren(colliders, true);
  for (const engine::Collider* collider : colliders) {
    const int layer = collider->gameObject().layer();
    for (const std::optional<int>& other : living) {
      if (!other || !layers.Collides(layer, *other)) continue;
      errors.Add(file, Where(collider->gameObject(), "Collider"),
                 fmt::format("a dead body's collider is on layer {}, which collides with the {} layer: it would block "
                             "the living (use a layer that touches neither, such as Ragdoll)",
                             layers.NameOf(layer).empty() ? std::to_string(layer) : layers.NameOf(layer),
                             layers.NameOf(*other)));
      // One error per collider is enough: a layer that touches both is reported for Player only,
      // the first in the list.
      break;
    }
  }
}

// The checks of one object tree, wherever it comes from.
void CheckTree(const std::vector<const engine::GameObject*>& objects, const std::string& file,
               const engine::LayerTable& layers, engine::ContentErrors& errors) {
  for (const engine::GameObject* object : objects) {
    // GetComponents fills a list because an object may carry more than one Health; each is
    // checked, whereas for DeadBody just the one GetComponent returns is.
    std::vector<Health*> healths;
    object->GetComponents(healths);
    for (const Health* health : healths) CheckHealth(*health, file, errors);
    if (const DeadBody* body = object->GetComponent<DeadBody>()) CheckDeadBody(*body, file, layers, errors);
  }
}

// Read with the content parser, so a file is a template exactly when the load would treat it as one.
bool IsTemplateFile(const std::string& text, const std::string& file) {
  engine::ContentErrors ignored;  // a file that does not parse reports itself elsewhere
  const std::optional<nlohmann::json> document = engine::JsonParser::Parse(text, file, ignored);
  if (!document || !document->is_object()) return false;
  const auto kind = document->find("kind");
  // The order of the tests matters: the iterator must not be read at the end, and get<std::string>
  // throws when the value is not a string.
  return kind != document->end() && kind->is_string() && kind->get<std::string>() == "template";
}

}  // namespace

void PlayerContentChecks::Install(engine::ContentValidator& validator) {
  // Template instances placed in a scene are checked with their templates, so the scene check
  // only looks for the player's health and a working camera shake (the arena's own fault, even
  // when it comes from a template).
  validator.AddSceneCheck(
      [](const engine::ContentValidator::SceneView& scene, engine::ContentLibrary&, engine::ContentErrors& errors) {
        const std::string file(scene.file);
        std::vector<const engine::GameObject*> objects;
        // Every root goes into the same vector, so the flags below cover the whole scene and a
        // shaker under another root still counts.
        for (const auto& root : scene.roots) CollectTree(*root, objects);
        bool hasPlayerHealth = false, hasShake = false;
        for (const engine::GameObject* object : objects) {
          if (object->GetComponent<PlayerHealth>()) hasPlayerHealth = true;
          if (const ScreenShake* shake = object->GetComponent<ScreenShake>()) {
            // Shake() reaches the one shaker that started last: any other would never move.
            if (hasShake)
              errors.Add(file, Where(*object, "ScreenShake"),
                         "a second ScreenShake in the scene: only one camera shake takes the shakes");
            // Set after the duplicate test, so the first shaker found passes and each later one is
            // reported: three shakers give two errors.
            hasShake = true;
            if (!shake->cameraToShake)
              errors.Add(file, Where(*object, "ScreenShake", "cameraToShake"),
                         "cameraToShake is not set: nothing would shake");
          }
          // The tag alone is not enough: an object tagged "Player" without a CharacterController,
          // such as a mere collider, is not asked for a PlayerHealth.
          if (object->tag() == "Player" && object->GetComponent<engine::CharacterController>() &&
              !object->GetComponent<PlayerHealth>())
            errors.Add(file, Where(*object, "PlayerHealth"),
                       "the player has no PlayerHealth: his death could never end the run");
        }
        // Can be decided only after the loop, since health and shaker may sit on different objects
        // in either order. A scene without a PlayerHealth needs no shaker, and the place stays
        // empty because the fault belongs to no single object.
        if (hasPlayerHealth && !hasShake)
          errors.Add(file, "", "no ScreenShake: hits on the player would not shake the camera");
      });
  validator.AddContentCheck([](engine::ContentLibrary& library, engine::ContentErrors& errors) {
    for (const std::string& file : library.source().List()) {
      if (!file.ends_with(".json")) continue;
      const std::optional<std::string> text = library.source().Read(file);
      // Scenes and other records also end in .json, so the kind is read from the text before the
      // file is loaded as a template.
      if (!text || !IsTemplateFile(*text, file)) continue;
      engine::ContentErrors ignored;  // a template that does not load reports itself elsewhere
      // LoadTemplate is given the name without its extension; the 5 is the length of ".json",
      // which the test above has made sure of, so "a/b.json" becomes "a/b".
      const engine::GameObject* root = library.LoadTemplate(file.substr(0, file.size() - 5), ignored);
      if (!root) continue;
      // Only the root is asked: an EnemyHealth further down the tree does not satisfy this check,
      // though CheckTree still checks its values.
      if (root->tag() == "Enemy" && !root->GetComponent<EnemyHealth>())
        errors.Add(
            file, Where(*root, "EnemyHealth"),
            "an enemy template without an EnemyHealth on its root could never be killed, so its round would never clear");
      std::vector<const engine::GameObject*> objects;
      CollectTree(*root, objects);
      CheckTree(objects, file, library.layers(), errors);
    }
  });
}
