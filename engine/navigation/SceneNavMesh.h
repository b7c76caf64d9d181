#pragma once
// Gives its scene a navigation mesh: when created (as the scene loads) it builds the mesh of the
// scene's static walkable geometry with these agent settings, or loads it from the cache, and
// makes it the world's current mesh (NavigationSystem::BuildForScene). When destroyed with its
// scene it takes the mesh away again, unless another scene has installed one since. One per
// arena scene.
#include "engine/core/Component.h"
#include "engine/navigation/NavMeshSettings.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class GameObject;
class NavMesh;
class TypeRegistry;

class SceneNavMesh : public Component {
 public:
  float agentRadius = 0.5f;  // world units kept clear of walls [>= 0]
  float agentHeight = 2.0f;  // world units of headroom [> 0]
  float maxClimb = 0.4f;     // highest step, world units [>= 0]
  float maxSlope = 45.0f;    // steepest walkable slope, degrees [0..89]
  float cellSize = 0.2f;     // horizontal voxel size, world units
  float cellHeight = 0.1f;   // vertical voxel size, world units

  static void Register(TypeRegistry& registry);
  NavMeshSettings Settings() const;
  // Builds, without the cache, the mesh this component would build in a scene of
  // `detachedRoots` as content built them (before any hook), and says why that fails, or
  // nullopt. The same settings check and build as OnCreate; the content validator runs it.
  std::optional<NavMeshError> CheckBuild(const std::vector<std::unique_ptr<GameObject>>& detachedRoots) const;
  // The mesh this component built, or null (no navigation system, or the build failed).
  const std::shared_ptr<const NavMesh>& mesh() const { return mesh_; }

  // Builds or loads the mesh; runs even when the component is disabled. Failures are logged.
  void OnCreate() override;
  // Removes the mesh from the world when it is still the current one.
  void OnDestroyed() override;

 private:
  std::shared_ptr<const NavMesh> mesh_;
};

}  // namespace engine
