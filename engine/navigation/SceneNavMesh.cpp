/*
 * Turns a scene's static geometry into the world's current navigation mesh and withdraws it when
 * the component is destroyed. OnCreate builds through the NavigationSystem and keeps the result in
 * mesh_, which OnDestroyed compares with the current mesh to decide whether to remove it.
 * CheckBuild uses the same Settings but calls the builder directly and leaves mesh_ untouched.
 */
#include "engine/navigation/SceneNavMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/navigation/NavGeometrySource.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

void SceneNavMesh::Register(TypeRegistry& registry) {
  registry.Component<SceneNavMesh>("SceneNavMesh")
      .Field("agentRadius", &SceneNavMesh::agentRadius)
      .Field("agentHeight", &SceneNavMesh::agentHeight)
      .Field("maxClimb", &SceneNavMesh::maxClimb)
      .Field("maxSlope", &SceneNavMesh::maxSlope)
      .Field("cellSize", &SceneNavMesh::cellSize)
      .Field("cellHeight", &SceneNavMesh::cellHeight);
}

NavMeshSettings SceneNavMesh::Settings() const {
  NavMeshSettings settings;
  settings.agentRadius = agentRadius;
  settings.agentHeight = agentHeight;
  settings.maxClimb = maxClimb;
  settings.maxSlope = maxSlope;
  settings.cellSize = cellSize;
  settings.cellHeight = cellHeight;
  return settings;
}

std::optional<NavMeshError> SceneNavMesh::CheckBuild(
    const std::vector<std::unique_ptr<GameObject>>& detachedRoots) const {
  NavGeometry geometry;
  CollectNavGeometry(detachedRoots, geometry);
  NavMeshResult built = BuildNavMesh(geometry, Settings());
  if (!built) return built.error;
  return std::nullopt;
}

void SceneNavMesh::OnCreate() {
  NavigationSystem* system = NavigationSystem::For(world());
  if (system == nullptr) {
    LogError("scene navigation mesh on " + gameObject().name() + ": the world has no navigation system");
    return;
  }
  if (gameObject().scene() == nullptr) return;
  mesh_ = system->BuildForScene(*gameObject().scene(), Settings()).mesh;
}

void SceneNavMesh::OnDestroyed() {
  NavigationSystem* system = NavigationSystem::For(world());
  // If scene B installs its mesh before scene A is destroyed, the pointers differ and B's mesh
  // stays. Two null pointers would compare equal, so the mesh_ test avoids a pointless SetMesh
  // call when nothing was built.
  if (system != nullptr && mesh_ != nullptr && system->mesh() == mesh_) system->SetMesh(nullptr);
  mesh_.reset();
}

}  // namespace engine
