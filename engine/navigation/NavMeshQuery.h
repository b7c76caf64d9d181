#pragma once
// Path and surface queries on one navigation mesh. A query object keeps its own search state, so
// it must be used by one thread at a time; give each worker thread its own. Any number of query
// objects may run at once on the same mesh. The query keeps the mesh alive.
#include "engine/navigation/NavMesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <span>

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

enum class PathStatus {
  kComplete,      // the path reaches the end point
  kPartial,       // the end cannot be reached; the path leads to the reachable point nearest it
  kStartOffMesh,  // no mesh within the search extents of the start
  kEndOffMesh,    // no mesh within the search extents of the end
  kFailed,        // Detour failed (out of search nodes)
};

struct PathResult {
  PathStatus status = PathStatus::kFailed;
  int cornerCount = 0;     // corners written, the snapped start and end included
  bool truncated = false;  // the corner buffer or the polygon limit cut the path short

  bool found() const { return status == PathStatus::kComplete || status == PathStatus::kPartial; }
};

enum class RayStatus {
  kClear,         // nothing blocks the segment on the mesh
  kBlocked,       // a mesh boundary (a wall or a drop) stops it
  kStartOffMesh,  // no mesh within the search extents of the start
};

struct MeshRayResult {
  RayStatus status = RayStatus::kStartOffMesh;
  glm::vec3 position{0.0f};  // the hit, or the end when clear; on the mesh surface
  glm::vec3 normal{0.0f};    // horizontal unit normal of the boundary hit; zero unless blocked
  float distance = 0.0f;     // horizontal distance from the (snapped) start to position
};

class NavMeshQuery {
 public:
  static constexpr int kMaxPathPolygons = 256;  // polygons in one path corridor
  static constexpr glm::vec3 kDefaultSearchExtents{2.0f, 3.0f, 2.0f};

  // A query with room for `maxSearchNodes` search nodes [Limit: 1..65535]; nullopt when Detour
  // cannot allocate them.
  static std::optional<NavMeshQuery> Create(std::shared_ptr<const NavMesh> mesh, int maxSearchNodes = 2048);
  NavMeshQuery(NavMeshQuery&& other) noexcept;
  NavMeshQuery& operator=(NavMeshQuery&& other) noexcept;
  ~NavMeshQuery();

  // Half extents (world units, each > 0) of the box searched around a point to find the mesh
  // under or near it. Defaults to kDefaultSearchExtents.
  void SetSearchExtents(const glm::vec3& halfExtents) { searchExtents_ = halfExtents; }

  // Shortest path from start to end as corners, start and end snapped onto the mesh. Fills
  // `corners` from index 0 and never writes past its size.
  PathResult FindPath(const glm::vec3& start, const glm::vec3& end, std::span<glm::vec3> corners);
  // The point on the mesh nearest `position` within `halfExtents` (world units).
  std::optional<glm::vec3> NearestPoint(const glm::vec3& position, const glm::vec3& halfExtents);
  std::optional<glm::vec3> NearestPoint(const glm::vec3& position) { return NearestPoint(position, searchExtents_); }
  // Walks a straight segment along the mesh surface from start toward end (heights follow the
  // surface; the segment is judged in the ground plane) and reports the first boundary hit.
  MeshRayResult Raycast(const glm::vec3& start, const glm::vec3& end);

  const NavMesh& mesh() const { return *mesh_; }

 private:
  NavMeshQuery() = default;

  std::shared_ptr<const NavMesh> mesh_;
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_{nullptr, nullptr};
  std::unique_ptr<dtQueryFilter> filter_;
  std::unique_ptr<unsigned int[]> polys_;  // corridor scratch, kMaxPathPolygons refs
  glm::vec3 searchExtents_ = kDefaultSearchExtents;
};

}  // namespace engine
