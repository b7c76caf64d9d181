/*
 * Wraps a single-tile Detour mesh and manages the memory behind it. FromTileData checks the bytes,
 * copies them into Detour's allocator and hands the copy to the mesh, which then frees it on
 * destruction. The accessors read the first tile's header and fall back to empty or zero values
 * when there is none.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavMeshTileCheck.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <cstring>
#include <optional>
#include <string>

namespace engine {
namespace {

// A tile slot can exist without holding a tile; its header is then null.
const dtMeshTile* FirstTile(const dtNavMesh& mesh) {
  const dtMeshTile* tile = mesh.getTile(0);
  return tile != nullptr && tile->header != nullptr ? tile : nullptr;
}

}  // namespace

NavMesh::~NavMesh() { dtFreeNavMesh(mesh_); }

NavMeshResult NavMesh::FromTileData(std::span<const std::uint8_t> data) {
  // Detour trusts every index in a tile; a damaged or crafted one must never reach it.
  if (std::optional<std::string> fault = FindNavMeshTileFault(data)) {
    return NavMeshResult::Failure(NavMeshErrorCode::kCorruptData, "tile", *fault);
  }
  // Must come from dtAlloc, because DT_TILE_FREE_DATA makes the mesh release it with dtFree.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
  dtNavMesh* mesh = dtAllocNavMesh();
  if (copy == nullptr || mesh == nullptr) {
    // Either allocation may have succeeded alone; both free functions accept null.
    dtFree(copy);
    dtFreeNavMesh(mesh);
    return NavMeshResult::Failure(NavMeshErrorCode::kBuildFailed, "", "out of memory");
  }
  std::memcpy(copy, data.data(), data.size());
  if (dtStatusFailed(mesh->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
    // A tile that was not added leaves `copy` with us.
    const dtMeshTile* tile = mesh->getMaxTiles() > 0 ? static_cast<const dtNavMesh*>(mesh)->getTile(0) : nullptr;
    // Has to be decided before the mesh is freed, since the tile belongs to it. If the tile
    // already points at the copy, dtFreeNavMesh releases it and a second dtFree would be a double
    // free.
    const bool meshOwnsCopy = tile != nullptr && tile->data == copy;
    dtFreeNavMesh(mesh);
    if (!meshOwnsCopy) dtFree(copy);
    return NavMeshResult::Failure(NavMeshErrorCode::kCorruptData, "tile", "Detour rejected the tile");
  }
  NavMeshResult result;
  // The constructor is private, so std::make_shared could not call it.
  result.mesh = std::shared_ptr<const NavMesh>(new NavMesh(mesh));
  return result;
}

std::span<const std::uint8_t> NavMesh::tileData() const {
  const dtMeshTile* tile = FirstTile(*mesh_);
  if (tile == nullptr) return {};
  return {tile->data, static_cast<std::size_t>(tile->dataSize)};
}

int NavMesh::polygonCount() const {
  const dtMeshTile* tile = FirstTile(*mesh_);
  return tile != nullptr ? tile->header->polyCount : 0;
}

glm::vec3 NavMesh::boundsMin() const {
  const dtMeshTile* tile = FirstTile(*mesh_);
  return tile != nullptr ? glm::vec3(tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2])
                         : glm::vec3(0.0f);
}

glm::vec3 NavMesh::boundsMax() const {
  const dtMeshTile* tile = FirstTile(*mesh_);
  return tile != nullptr ? glm::vec3(tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2])
                         : glm::vec3(0.0f);
}

}  // namespace engine
