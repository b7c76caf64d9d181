#pragma once
// The static walkable geometry of a scene is declared by components that implement this
// interface: static colliders and level meshes describe their triangles in world coordinates
// here, and SceneNavMesh builds the scene's mesh from every one of them. The interface is
// deliberately independent of physics and rendering; their static shapes implement it.
#include "engine/navigation/NavGeometry.h"

#include <memory>
#include <vector>

namespace engine {

class GameObject;
class Scene;

class NavGeometrySource {
 public:
  virtual ~NavGeometrySource() = default;
  // Appends this component's triangles in world coordinates (winding does not matter).
  virtual void AddNavGeometry(NavGeometry& geometry) const = 0;
};

// Appends the geometry of every enabled NavGeometrySource component on an object of `scene`
// that is active in the hierarchy, in creation order of the tree (parents before children).
void CollectNavGeometry(const Scene& scene, NavGeometry& geometry);
// The same for the roots of a scene that content has built and no scene holds yet (no hook has
// run): an object counts when it and its ancestors are active themselves, as it will be active
// in the hierarchy once the scene loads.
void CollectNavGeometry(const std::vector<std::unique_ptr<GameObject>>& detachedRoots, NavGeometry& geometry);

}  // namespace engine
