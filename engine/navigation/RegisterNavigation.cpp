/*
 * Registers the navigation components and reports, by object path, each mesh in a scene that would
 * fail to build. The settings check looks at one component alone, while the scene check walks the
 * object tree and hands over all the roots, because a mesh depends on geometry anywhere in the
 * scene.
 */
#include "engine/navigation/RegisterNavigation.h"

#include "engine/content/ContentFormats.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/SceneNavMesh.h"

namespace engine {
namespace {

// Climbs to the root, putting each ancestor's name in front: a Door under Walls under Arena gives
// "Arena/Walls/Door", and a root gives just its own name.
std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* parent = object.transform().parent(); parent; parent = parent->parent())
    path = parent->gameObject().name() + "/" + path;
  return path;
}

// Every SceneNavMesh that will build a mesh when the scene loads (its object active, as OnCreate
// needs; the component may be disabled), with the mesh it would build.
void CheckNavMeshes(const GameObject& object, const ContentValidator::SceneView& scene, ContentErrors& errors) {
  // Ends the walk for this whole branch, so children of an inactive object are skipped even when
  // active themselves.
  if (!object.activeSelf()) return;
  if (const auto* navMesh = object.GetComponent<SceneNavMesh>())
    if (std::optional<NavMeshError> error = navMesh->CheckBuild(scene.roots))
      errors.Add(std::string(scene.file), "object " + PathOf(object) + ": SceneNavMesh", error->Describe());
  for (const auto& child : object.children()) CheckNavMeshes(*child, scene, errors);
}

}  // namespace

void RegisterNavigationTypes(TypeRegistry& registry) {
  NavigationAgent::Register(registry);
  SceneNavMesh::Register(registry);
}

void RegisterNavigationContent(const ContentFormats& formats) {
  formats.checks.AddComponent<SceneNavMesh>([](const SceneNavMesh& navMesh) -> std::optional<SettingsProblem> {
    if (std::optional<NavMeshError> error = navMesh.Settings().Validate())
      return SettingsProblem{error->field, error->reason};
    return std::nullopt;
  });
  formats.validator.AddSceneCheck([](const ContentValidator::SceneView& scene, ContentLibrary&, ContentErrors& errors) {
    for (const auto& root : scene.roots) CheckNavMeshes(*root, scene, errors);
  });
}

}  // namespace engine
