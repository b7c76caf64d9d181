#pragma once
// An immutable navigation mesh (one Detour tile). After construction nothing changes it, so any
// number of threads may read it at once, each through its own NavMeshQuery.
//
// Coordinates: Recast and Detour receive world coordinates unchanged. Both are y-up like the
// world; the one place where handedness could matter, the up side of an input triangle, is made
// winding-independent by the builder, and every polygon Detour sees was produced by Recast in
// its own consistent orientation. Positions read back need no conversion either.
#include "engine/navigation/NavMeshError.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>

class dtNavMesh;

namespace engine {

class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Builds a mesh from serialized tile data (as produced by tileData()). The bytes are copied.
  // Data that is truncated, of another Detour version or holds any index out of its range (see
  // NavMeshTileCheck.h) fails with kCorruptData and never reaches Detour.
  static NavMeshResult FromTileData(std::span<const std::uint8_t> data);

  // The serialized tile, valid while the mesh lives.
  std::span<const std::uint8_t> tileData() const;
  int polygonCount() const;
  // World-space bounds of the walkable surface.
  glm::vec3 boundsMin() const;
  glm::vec3 boundsMax() const;

  // The Detour mesh, for the navigation module and benchmarks. Never modify it.
  const dtNavMesh& detour() const { return *mesh_; }

 private:
  explicit NavMesh(dtNavMesh* mesh) : mesh_(mesh) {}
  dtNavMesh* mesh_;  // owned; owns its tile data
};

}  // namespace engine
