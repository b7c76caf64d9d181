/*
 * Answers path, nearest-point and ray queries on one mesh through a Detour query object. Every
 * query first snaps its start, or the position asked about, to a polygon with findNearestPoly,
 * where a reference of 0 means that nothing lay inside the search box. FindPath then finds a
 * corridor of polygons and pulls it straight into corners, while Raycast walks the surface. Both
 * write their polygons to polys_, so its content lasts only until the next such call.
 */
#include "engine/navigation/NavMeshQuery.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cfloat>
#include <type_traits>

namespace engine {

// polys_ is declared as unsigned int so that the header needs no Detour include; a Detour build
// with 64-bit references must stop here.
static_assert(std::is_same_v<dtPolyRef, unsigned int>, "corridor scratch assumes 32-bit refs");
static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "corners are written as float triples");

std::optional<NavMeshQuery> NavMeshQuery::Create(std::shared_ptr<const NavMesh> mesh, int maxSearchNodes) {
  if (!mesh || maxSearchNodes < 1 || maxSearchNodes > 65535) return std::nullopt;
  NavMeshQuery query;
  query.query_ = {dtAllocNavMeshQuery(), dtFreeNavMeshQuery};
  if (!query.query_ || dtStatusFailed(query.query_->init(&mesh->detour(), maxSearchNodes))) {
    return std::nullopt;
  }
  // Moved only after init has read the mesh. The Detour query keeps a plain pointer to it, so
  // mesh_ has to live as long as query_.
  query.mesh_ = std::move(mesh);
  query.filter_ = std::make_unique<dtQueryFilter>();
  query.polys_ = std::make_unique<unsigned int[]>(kMaxPathPolygons);
  return query;
}

// Defaulted here, not in the header, because deleting filter_ needs the complete dtQueryFilter
// type.
NavMeshQuery::NavMeshQuery(NavMeshQuery&& other) noexcept = default;
NavMeshQuery& NavMeshQuery::operator=(NavMeshQuery&& other) noexcept = default;
NavMeshQuery::~NavMeshQuery() = default;

PathResult NavMeshQuery::FindPath(const glm::vec3& start, const glm::vec3& end, std::span<glm::vec3> corners) {
  PathResult result;
  dtPolyRef startRef = 0;
  dtPolyRef endRef = 0;
  float startOnMesh[3];
  float endOnMesh[3];
  query_->findNearestPoly(&start.x, &searchExtents_.x, filter_.get(), &startRef, startOnMesh);
  if (startRef == 0) {
    result.status = PathStatus::kStartOffMesh;
    return result;
  }
  query_->findNearestPoly(&end.x, &searchExtents_.x, filter_.get(), &endRef, endOnMesh);
  if (endRef == 0) {
    result.status = PathStatus::kEndOffMesh;
    return result;
  }
  int polyCount = 0;
  const dtStatus found = query_->findPath(startRef, endRef, startOnMesh, endOnMesh, filter_.get(), polys_.get(),
                                          &polyCount, kMaxPathPolygons);
  if (dtStatusFailed(found) || polyCount == 0) return result;
  // When the end cannot be reached, Detour still succeeds with a corridor to the nearest polygon
  // it found, so the last polygon tells the cases apart. A corridor cut at kMaxPathPolygons also
  // ends elsewhere and is reported as kPartial with truncated set.
  const bool reachesEnd = polys_[polyCount - 1] == endRef;
  result.status = reachesEnd ? PathStatus::kComplete : PathStatus::kPartial;
  result.truncated = dtStatusDetail(found, DT_BUFFER_TOO_SMALL);
  if (corners.empty()) {
    result.truncated = true;
    return result;
  }
  int cornerCount = 0;
  const dtStatus straight = query_->findStraightPath(startOnMesh, endOnMesh, polys_.get(), polyCount, &corners[0].x,
                                                     nullptr, nullptr, &cornerCount, static_cast<int>(corners.size()));
  if (dtStatusFailed(straight)) {
    result.status = PathStatus::kFailed;
    return result;
  }
  result.cornerCount = cornerCount;
  result.truncated = result.truncated || dtStatusDetail(straight, DT_BUFFER_TOO_SMALL);
  return result;
}

std::optional<glm::vec3> NavMeshQuery::NearestPoint(const glm::vec3& position, const glm::vec3& halfExtents) {
  dtPolyRef ref = 0;
  glm::vec3 nearest;
  query_->findNearestPoly(&position.x, &halfExtents.x, filter_.get(), &ref, &nearest.x);
  if (ref == 0) return std::nullopt;
  return nearest;
}

MeshRayResult NavMeshQuery::Raycast(const glm::vec3& start, const glm::vec3& end) {
  MeshRayResult result;
  dtPolyRef startRef = 0;
  glm::vec3 from;
  query_->findNearestPoly(&start.x, &searchExtents_.x, filter_.get(), &startRef, &from.x);
  if (startRef == 0) return result;

  float t = 0.0f;
  glm::vec3 normal(0.0f);
  int visited = 0;
  query_->raycast(startRef, &from.x, &end.x, filter_.get(), &t, &normal.x, polys_.get(), &visited, kMaxPathPolygons);
  // Detour sets t to FLT_MAX when nothing is hit, else to the fraction travelled: from x = 0 to x
  // = 10, t = 0.25 stops at x = 2.5.
  const bool clear = t == FLT_MAX;
  result.status = clear ? RayStatus::kClear : RayStatus::kBlocked;
  result.position = clear ? end : from + (end - from) * t;
  result.normal = clear ? glm::vec3(0.0f) : normal;
  // The ray is traced in the ground plane; put the stop point back on the surface it reached.
  if (visited > 0) {
    glm::vec3 onSurface;
    if (dtStatusSucceed(query_->closestPointOnPoly(polys_[visited - 1], &result.position.x, &onSurface.x, nullptr))) {
      result.position.y = onSurface.y;
    }
  }
  result.distance = glm::length(glm::vec2(result.position.x - from.x, result.position.z - from.z));
  return result;
}

}  // namespace engine
