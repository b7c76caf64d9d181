#pragma once
// The navigation of one world: the current arena's mesh, its crowd, a main-thread query, and
// the crowd update at the frame's navigation phase (after input, before frame updates; see
// FramePhase.h). NavigationAgent components join it while enabled; SceneNavMesh components
// build their scene's mesh into it. The program makes one per world, with the folder where
// built meshes are cached. Main thread only, except CreateQuery's results.
#include "engine/core/World.h"
#include "engine/navigation/Crowd.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshQuery.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class NavDebugGeometry;
class NavigationAgent;
class Scene;

class NavigationSystem {
 public:
  // Hooks into `world`'s navigation phase; `world` must outlive the system. Meshes are cached
  // under `cacheDirectory` (created when first written).
  NavigationSystem(World& world, std::filesystem::path cacheDirectory, CrowdSettings crowd = {});
  ~NavigationSystem();
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  // The live system of `world`, or null.
  static NavigationSystem* For(const World& world);

  // Builds the mesh of `scene`'s static walkable geometry (see NavGeometrySource.h), or loads it
  // from the cache under the scene's name, and makes it current. On failure logs one line
  // naming the scene and the reason, and leaves the world without a mesh.
  NavMeshResult BuildForScene(const Scene& scene, const NavMeshSettings& settings);
  // Makes `mesh` current (null: none). Every enabled agent is placed afresh on the new mesh at
  // its transform's position, without a destination.
  void SetMesh(std::shared_ptr<const NavMesh> mesh);
  const std::shared_ptr<const NavMesh>& mesh() const { return mesh_; }

  // The crowd of the current mesh, or null without one.
  Crowd* crowd() { return crowd_.get(); }
  // A query on the current mesh for the main thread, or null without a mesh.
  NavMeshQuery* query() { return query_ ? &*query_ : nullptr; }
  // A new query on the current mesh for one worker thread; it keeps the mesh alive, so it stays
  // valid after the mesh is replaced. nullopt without a mesh.
  std::optional<NavMeshQuery> CreateQuery() const;

  // Appends the current mesh and every walking agent's path to `out`.
  void AddDebugGeometry(NavDebugGeometry& out) const;

  int agentCount() const { return static_cast<int>(agents_.size()); }

 private:
  friend class NavigationAgent;
  void Join(NavigationAgent& agent);
  void Leave(NavigationAgent& agent);
  void Update();

  World& world_;
  NavMeshCache cache_;
  CrowdSettings crowdSettings_;
  std::shared_ptr<const NavMesh> mesh_;
  std::unique_ptr<Crowd> crowd_;
  std::optional<NavMeshQuery> query_;
  std::vector<NavigationAgent*> agents_;  // enabled agents, in joining order
  PhaseHookId hook_ = 0;
};

}  // namespace engine
