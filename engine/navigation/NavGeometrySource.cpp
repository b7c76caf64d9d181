/*
 * Walks object trees depth first and lets each eligible component append its own triangles. Both
 * entry points share one recursion and differ in which activity flag it reads.
 */
#include "engine/navigation/NavGeometrySource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// `detached`: the tree is in no scene yet, so each object's own flag stands for its activity.
void CollectFrom(const GameObject& object, bool detached, NavGeometry& geometry) {
  // Returning here skips the whole subtree, so in a detached tree an inactive parent excludes its
  // children even though just their own flags are read.
  if (!(detached ? object.activeSelf() : object.activeInHierarchy()) || object.destroyPending()) return;
  for (const auto& component : object.components()) {
    if (component->destroyPending() || !component->enabled()) continue;
    if (const auto* source = dynamic_cast<const NavGeometrySource*>(component.get())) {
      source->AddNavGeometry(geometry);
    }
  }
  for (const auto& child : object.children()) CollectFrom(*child, detached, geometry);
}

}  // namespace

void CollectNavGeometry(const Scene& scene, NavGeometry& geometry) {
  for (const auto& root : scene.roots()) CollectFrom(*root, false, geometry);
}

void CollectNavGeometry(const std::vector<std::unique_ptr<GameObject>>& detachedRoots, NavGeometry& geometry) {
  for (const auto& root : detachedRoots) CollectFrom(*root, true, geometry);
}

}  // namespace engine
