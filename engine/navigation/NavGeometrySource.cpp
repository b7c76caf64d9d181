/*
 * Walks the scene's object tree depth first and lets each eligible component that implements
 * NavGeometrySource append its triangles to one shared geometry.
 */
#include "engine/navigation/NavGeometrySource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

void CollectFrom(const GameObject& object, NavGeometry& geometry) {
  // Returning here also skips the children, so an object awaiting destruction drops its whole
  // subtree.
  if (!object.activeInHierarchy() || object.destroyPending()) return;
  for (const auto& component : object.components()) {
    if (component->destroyPending() || !component->enabled()) continue;
    if (const auto* source = dynamic_cast<const NavGeometrySource*>(component.get())) {
      source->AddNavGeometry(geometry);
    }
  }
  for (const auto& child : object.children()) CollectFrom(*child, geometry);
}

}  // namespace

void CollectNavGeometry(const Scene& scene, NavGeometry& geometry) {
  for (const auto& root : scene.roots()) CollectFrom(*root, geometry);
}

}  // namespace engine
