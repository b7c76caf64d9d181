/*
 * Wraps a Detour mesh that holds a single tile. FromTileData checks the header against the byte
 * count, copies the bytes and hands the copy to Detour, which then owns it. The accessors read
 * straight from the tile in slot 0 and fall back to empty or zero values when there is none.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <cstring>

namespace engine {
namespace {

// Size a tile with this header occupies, laid out as Detour writes it.
std::size_t ExpectedTileSize(const dtMeshHeader& h) {
  const int counts[] = {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount,
                        h.detailVertCount, h.detailTriCount, h.bvNodeCount, h.offMeshConCount};
  // The products below are computed in int. Records are at most a few dozen bytes, so counts up to
  // 2^24 keep each product under 2^31. The 0 returned here matches no input, because the caller
  // has already required at least a full header.
  for (int count : counts) {
    if (count < 0 || count > (1 << 24)) return 0;
  }
  std::size_t size = dtAlign4(sizeof(dtMeshHeader));
  size += dtAlign4(static_cast<int>(sizeof(float)) * 3 * h.vertCount);
  size += dtAlign4(static_cast<int>(sizeof(dtPoly)) * h.polyCount);
  size += dtAlign4(static_cast<int>(sizeof(dtLink)) * h.maxLinkCount);
  size += dtAlign4(static_cast<int>(sizeof(dtPolyDetail)) * h.detailMeshCount);
  size += dtAlign4(static_cast<int>(sizeof(float)) * 3 * h.detailVertCount);
  size += dtAlign4(4 * h.detailTriCount);
  size += dtAlign4(static_cast<int>(sizeof(dtBVNode)) * h.bvNodeCount);
  size += dtAlign4(static_cast<int>(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
  return size;
}

const dtMeshTile* FirstTile(const dtNavMesh& mesh) {
  const dtMeshTile* tile = mesh.getTile(0);
  return tile != nullptr && tile->header != nullptr ? tile : nullptr;
}

}  // namespace

// Also frees the tile bytes, which were added with DT_TILE_FREE_DATA.
NavMesh::~NavMesh() { dtFreeNavMesh(mesh_); }

NavMeshResult NavMesh::FromTileData(std::span<const std::uint8_t> data) {
  if (data.size() < sizeof(dtMeshHeader)) {
    return NavMeshResult::Failure(NavMeshErrorCode::kCorruptData, "tile",
                                  "data is shorter than a tile header");
  }
  // Copied out because the input bytes may not be aligned for a header.
  dtMeshHeader header;
  std::memcpy(&header, data.data(), sizeof header);
  if (header.magic != DT_NAVMESH_MAGIC) {
    return NavMeshResult::Failure(NavMeshErrorCode::kCorruptData, "tile", "not Detour tile data");
  }
  if (header.version != DT_NAVMESH_VERSION) {
    return NavMeshResult::Failure(NavMeshErrorCode::kCorruptData, "tile",
                                  "tile data of another Detour version");
  }
  // Detour finds the tile's arrays from the header's counts, so counts that disagree with the size
  // would send it past the end of the buffer.
  if (ExpectedTileSize(header) != data.size() || header.polyCount == 0) {
    return NavMeshResult::Failure(NavMeshErrorCode::kCorruptData, "tile",
                                  "tile size does not match its header");
  }
  // Detour releases the tile with dtFree, so the copy has to come from dtAlloc.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
  dtNavMesh* mesh = dtAllocNavMesh();
  if (copy == nullptr || mesh == nullptr) {
    // Either pointer may be null here; both free functions accept that.
    dtFree(copy);
    dtFreeNavMesh(mesh);
    return NavMeshResult::Failure(NavMeshErrorCode::kBuildFailed, "", "out of memory");
  }
  std::memcpy(copy, data.data(), data.size());
  if (dtStatusFailed(mesh->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
    // A tile that was not added leaves `copy` with us.
    const dtMeshTile* tile = mesh->getMaxTiles() > 0 ? static_cast<const dtNavMesh*>(mesh)->getTile(0) : nullptr;
    // Must be read before the mesh is freed, since the tile belongs to it. If the tile already
    // holds the copy, dtFreeNavMesh releases it, and a second dtFree would free it twice.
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

// The span views Detour's own buffer; nothing is copied.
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
