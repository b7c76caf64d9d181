#pragma once
// The static walkable geometry of a scene is declared by components that implement this
// interface: static colliders and level meshes describe their triangles in world coordinates
// here, and SceneNavMesh builds the scene's mesh from every one of them. The interface is
// deliberately independent of physics and rendering; their static shapes implement it.
#include "engine/navigation/NavGeometry.h"

namespace engine {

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

}  // namespace engine
