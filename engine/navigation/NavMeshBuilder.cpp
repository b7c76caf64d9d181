/*
 * Builds a navigation mesh by voxelizing the input triangles, filtering and shrinking the walkable
 * voxels, and tracing what remains into polygons. Each Recast stage consumes the result of the one
 * before, so their order is fixed. The polygons and their detail surface are then packed into one
 * Detour tile, which NavMesh::FromTileData checks and copies. A failing stage returns an error
 * result at once, and the owning pointers release the intermediate data.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include "engine/navigation/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Recast reports failures through its context; keep the last error line for the result.
class BuildContext : public rcContext {
 public:
  // Logging stays on because doLog supplies the failure reason; timing is switched off.
  BuildContext() : rcContext(true) { enableTimer(false); }
  const std::string& lastError() const { return lastError_; }

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR) lastError_.assign(message, static_cast<std::size_t>(length));
  }

 private:
  std::string lastError_;
};

// Recast objects come from its own allocator and must go back through the matching free function,
// so plain delete would be wrong for this and the deleters below.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Detour's standard query filter rejects polygons whose flags share no bit with its include mask,
// so a walkable polygon needs at least one bit set.
constexpr unsigned short kWalkFlag = 1;

// The step is a verb phrase that completes the sentence, as in "Recast failed to build regions"; a
// logged error follows in brackets.
NavMeshResult RecastFailure(const BuildContext& context, const char* step) {
  std::string reason = fmt::format("Recast failed to {}", step);
  if (!context.lastError().empty()) reason += " (" + context.lastError() + ")";
  return NavMeshResult::Failure(NavMeshErrorCode::kBuildFailed, "", reason);
}

// Indices need no check: NavGeometry only ever holds valid ones.
std::optional<NavMeshError> CheckGeometry(const NavGeometry& geometry) {
  if (geometry.triangleCount() == 0) {
    return NavMeshError{NavMeshErrorCode::kInvalidGeometry, "geometry", "has no triangles"};
  }
  const std::vector<float>& v = geometry.vertices();
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!std::isfinite(v[i])) {
      // Coordinates are stored in threes, so float 7 belongs to vertex 2.
      return NavMeshError{NavMeshErrorCode::kInvalidGeometry, fmt::format("vertex {}", i / 3),
                          "has a non-finite coordinate"};
    }
  }
  return std::nullopt;
}

// Triangle indices with every downward-facing triangle turned over, so that Recast's slope
// test (which trusts the winding) judges each triangle by its plane alone.
std::vector<int> UpFacingIndices(const NavGeometry& geometry) {
  std::vector<int> tris = geometry.indices();
  const float* v = geometry.vertices().data();
  for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
    const glm::vec3 a(v[tris[t] * 3], v[tris[t] * 3 + 1], v[tris[t] * 3 + 2]);
    const glm::vec3 b(v[tris[t + 1] * 3], v[tris[t + 1] * 3 + 1], v[tris[t + 1] * 3 + 2]);
    const glm::vec3 c(v[tris[t + 2] * 3], v[tris[t + 2] * 3 + 1], v[tris[t + 2] * 3 + 2]);
    // A positive y in the cross product means the normal points up. For a = (0,0,0), b = (1,0,0),
    // c = (0,0,1) it is (0,-1,0), so b and c trade places. A vertical triangle gives zero and
    // stays as it is, being too steep either way.
    if (glm::cross(b - a, c - a).y < 0.0f) std::swap(tris[t + 1], tris[t + 2]);
  }
  return tris;
}

// Converts world units to whole cells, rounding so that the agent's clearance is not
// underestimated.
rcConfig MakeConfig(const NavMeshSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Rounded up: a height of 2.0 with cells of 0.3 needs 7 cells. Recast requires at least 3.
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / s.cellHeight)));
  // Rounded down, so the agent is not credited with a higher step than it can take: 0.4 with cells
  // of 0.3 gives 1.
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
  // Rounded up to keep the body clear of walls: 0.5 with cells of 0.3 gives 2.
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
  cfg.maxSimplificationError = s.maxSimplificationError;
  // An area is divided by the area of a cell: 2 square units with cells of 0.3 give 22 cells.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
  cfg.mergeRegionArea = 400;  // regions under 20 x 20 cells merge into their neighbours
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = s.cellSize * 6.0f;
  cfg.detailSampleMaxError = s.cellHeight;
  return cfg;
}

}  // namespace

NavMeshResult BuildNavMesh(const NavGeometry& geometry, const NavMeshSettings& settings) {
  // Settings are validated before MakeConfig divides by the cell sizes, and geometry before
  // rcCalcBounds, which reads the first vertex unconditionally.
  if (std::optional<NavMeshError> error = settings.Validate()) return {nullptr, *error, false};
  if (std::optional<NavMeshError> error = CheckGeometry(geometry)) return {nullptr, *error, false};

  BuildContext context;
  rcConfig cfg = MakeConfig(settings);
  const float* verts = geometry.vertices().data();
  const int nverts = geometry.vertexCount();
  const int ntris = geometry.triangleCount();
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
  // Headroom above the highest surface, so its spans get their full walkable height.
  cfg.bmax[1] += settings.agentHeight;
  const double cellsX = std::ceil((cfg.bmax[0] - cfg.bmin[0]) / cfg.cs);
  const double cellsZ = std::ceil((cfg.bmax[2] - cfg.bmin[2]) / cfg.cs);
  // Compared as doubles and before rcCalcGridSize converts to int: 100000 x 100000 cells would
  // overflow a 32-bit product.
  if (cellsX * cellsZ > static_cast<double>(kMaxNavGridCells)) {
    return NavMeshResult::Failure(NavMeshErrorCode::kTooLarge, "geometry",
                                  fmt::format("needs {} x {} cells at cell size {}; the limit is {} cells", cellsX,
                                              cellsZ, cfg.cs, kMaxNavGridCells));
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    return RecastFailure(context, "allocate the voxel grid");
  }
  const std::vector<int> tris = UpFacingIndices(geometry);
  // Marking changes just the triangles that are flat enough. The steep ones keep the null area but
  // are still rasterized, so they block the space they occupy.
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), RC_NULL_AREA);
  rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, verts, nverts, tris.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&context, verts, nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb)) {
    return RecastFailure(context, "rasterize the triangles");
  }
  // Makes low obstacles such as kerbs walkable when they can be stepped onto. It runs before the
  // other two filters, which take walkability away, so they can still reject a ledge or a spot
  // without headroom that it let through.
  rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
    return RecastFailure(context, "compact the voxel grid");
  }
  // The compact form holds its own data, so the voxel grid can be released before the remaining
  // stages allocate.
  solid.reset();
  // Pulls the walkable border in by the agent's radius, so a path may follow a polygon edge with
  // the agent's centre. It must precede the distance field and regions, which are computed from
  // the area that is left.
  if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact)) {
    return RecastFailure(context, "erode the walkable area");
  }
  if (!rcBuildDistanceField(&context, *compact)) {
    return RecastFailure(context, "build the distance field");
  }
  // Region growing needs the distance field built above. The border size is zero because a single
  // tile has no neighbours to match.
  if (!rcBuildRegions(&context, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return RecastFailure(context, "build regions");
  }
  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    return RecastFailure(context, "trace contours");
  }
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polys)) {
    return RecastFailure(context, "build polygons");
  }
  if (polys->npolys == 0) {
    return NavMeshResult::Failure(
        NavMeshErrorCode::kNoWalkableSurface, "geometry",
        "has no walkable surface for this agent (check maxSlope, agentHeight, agentRadius and "
        "minRegionArea)");
  }
  // Polygon corners are 16-bit indices and 0xffff marks an unused corner, so it cannot also number
  // a vertex.
  if (polys->nverts >= 0xffff) {
    return NavMeshResult::Failure(NavMeshErrorCode::kTooLarge, "geometry",
                                  fmt::format("gives {} mesh vertices; the limit is 65534", polys->nverts));
  }
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
  if (!detail ||
      !rcBuildPolyMeshDetail(&context, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
    return RecastFailure(context, "build the detail mesh");
  }
  for (int i = 0; i < polys->npolys; ++i) {
    // Flags have to be set before dtCreateNavMeshData copies them into the tile.
    polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These three are in world units, unlike the cell counts of the same names in cfg.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.maxClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The bounding volume tree lets Detour find polygons near a point without testing them all.
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    return NavMeshResult::Failure(NavMeshErrorCode::kBuildFailed, "", "Detour could not pack the polygons into a tile");
  }
  NavMeshResult result = NavMesh::FromTileData({data, static_cast<std::size_t>(dataSize)});
  // FromTileData made its own copy, so the packed buffer is released here whether that call
  // succeeded or failed.
  dtFree(data);
  return result;
}

}  // namespace engine
