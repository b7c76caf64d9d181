/*
 * Checks the bytes of a serialized Detour tile before they are used as a mesh, and describes the
 * first fault found. The header comes first, because its counts fix where each array lies and its
 * size check is what keeps the later reads inside the data. The polygons, detail meshes,
 * bounding-volume tree and off-mesh connections are then walked in turn, and every index or offset
 * tested there is compared with the count of the array it points into. Elements are copied out
 * rather than read in place, and nothing is modified.
 */
#include "engine/navigation/NavMeshTileCheck.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Counts above this are refused before any size arithmetic (Detour itself holds at most 2^22
// polygons in a one-tile mesh).
constexpr int kMaxCount = 1 << 24;

// The tile's arrays, as byte offsets into the data, laid out the way Detour writes and reads
// them (dtNavMesh::addTile): each array starts on a 4-byte boundary.
struct Layout {
  // end is the offset just past the last array, which is the size the whole tile must have.
  std::size_t verts = 0, polys = 0, links = 0, detailMeshes = 0, detailVerts = 0, detailTris = 0, bvNodes = 0,
              offMeshCons = 0, end = 0;
};

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
std::size_t Align4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

// Places the arrays one after another behind the header. The order of the calls is the file
// format, so swapping two of them would shift every array in between. The counts must already be
// known to be non-negative, since a negative one would turn into a huge size_t.
Layout LayoutOf(const dtMeshHeader& h) {
  Layout l;
  std::size_t at = Align4(sizeof(dtMeshHeader));
  // Gives an array the current offset, then moves past it: 3 elements of 4 bytes at offset 100
  // move it to 112. An empty array takes no room and shares its offset with the next one.
  auto place = [&at](std::size_t& offset, std::size_t elementSize, int count) {
    offset = at;
    at += Align4(elementSize * static_cast<std::size_t>(count));
  };
  place(l.verts, sizeof(float) * 3, h.vertCount);
  place(l.polys, sizeof(dtPoly), h.polyCount);
  place(l.links, sizeof(dtLink), h.maxLinkCount);
  place(l.detailMeshes, sizeof(dtPolyDetail), h.detailMeshCount);
  place(l.detailVerts, sizeof(float) * 3, h.detailVertCount);
  place(l.detailTris, 4, h.detailTriCount);
  place(l.bvNodes, sizeof(dtBVNode), h.bvNodeCount);
  place(l.offMeshCons, sizeof(dtOffMeshConnection), h.offMeshConCount);
  l.end = at;
  return l;
}

// Element `index` of the array at byte `offset`, copied out (the data may have any alignment).
template <typename T>
T At(std::span<const std::uint8_t> data, std::size_t offset, std::size_t index) {
  // There is no bounds check here; callers rely on the exact size match in CheckHeader and on
  // keeping index below the array's count. T must be trivially copyable.
  T value;
  std::memcpy(&value, data.data() + offset + index * sizeof(T), sizeof(T));
  return value;
}

bool Finite(const float* values, int count) {
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) return false;
  return true;
}

// The order of the tests matters: magic and version show that the structure can be interpreted at
// all, and the counts are limited before LayoutOf multiplies them.
std::optional<std::string> CheckHeader(const dtMeshHeader& h, std::size_t size) {
  if (h.magic != DT_NAVMESH_MAGIC) return "not Detour tile data";
  if (h.version != DT_NAVMESH_VERSION) return "tile data of another Detour version";
  const std::array<std::pair<const char*, int>, 8> counts = {{{"vertex", h.vertCount},
                                                              {"polygon", h.polyCount},
                                                              {"link", h.maxLinkCount},
                                                              {"detail mesh", h.detailMeshCount},
                                                              {"detail vertex", h.detailVertCount},
                                                              {"detail triangle", h.detailTriCount},
                                                              {"bounding-volume node", h.bvNodeCount},
                                                              {"off-mesh connection", h.offMeshConCount}}};
  for (const auto& [what, count] : counts) {
    if (count < 0 || count > kMaxCount) return fmt::format("the header's {} count {} is out of range", what, count);
  }
  // An exact match is required, so both a truncated tile and one with trailing bytes are refused.
  // After this test every array lies wholly inside the data.
  if (LayoutOf(h).end != size) return "tile size does not match its header";
  // Detour takes the data size as an int.
  if (size > static_cast<std::size_t>(INT32_MAX)) return "the tile is too large for Detour";
  if (h.polyCount == 0) return "the tile has no polygons";
  // Detour chains the links into a free list and ends it at index maxLinkCount - 1, which would be
  // -1 for an empty array.
  if (h.maxLinkCount == 0) return "the tile has room for no links";
  if (h.x != 0 || h.y != 0 || h.layer != 0)
    return fmt::format("the tile is at ({}, {}, {}), not (0, 0, 0)", h.x, h.y, h.layer);
  // Ground polygons come first and off-mesh ones last: with 100 polygons and 4 connections, the
  // off-mesh ones start at 96. Later checks use offMeshBase as the number of ground polygons.
  if (h.offMeshBase != h.polyCount - h.offMeshConCount) {
    return fmt::format("the off-mesh polygons start at {}, not after the {} ground polygons", h.offMeshBase,
                       h.polyCount - h.offMeshConCount);
  }
  if (h.offMeshBase == 0) return "the tile has no ground polygons";
  // Detail mesh i belongs to ground polygon i. This also refuses a negative offMeshBase, which
  // more connections than polygons would give, because the detail mesh count is already known not
  // to be negative.
  if (h.detailMeshCount != h.offMeshBase) {
    return fmt::format("{} detail meshes for {} ground polygons", h.detailMeshCount, h.offMeshBase);
  }
  const float walkable[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bvQuantFactor};
  if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3) || !Finite(walkable, 4)) return "the header holds a non-finite number";
  // Detour divides by the tile's width and depth to find it, and quantizes by bvQuantFactor.
  if (!(h.bmin[0] < h.bmax[0]) || !(h.bmin[1] <= h.bmax[1]) || !(h.bmin[2] < h.bmax[2])) {
    return "the tile's bounds are empty or inverted";
  }
  // The scale matters only when there is a tree, so a tile without nodes may hold any finite
  // value.
  if (h.bvNodeCount > 0 && !(h.bvQuantFactor > 0.0f)) return "the bounding-volume scale is not above 0";
  return std::nullopt;
}

// Checks the vertices, then each polygon's type, vertex count, vertex indices and edge neighbours.
// The type has to agree with the polygon's position relative to offMeshBase.
std::optional<std::string> CheckPolygons(std::span<const std::uint8_t> data, const dtMeshHeader& h, const Layout& l) {
  for (int i = 0; i < h.vertCount; ++i) {
    const auto v = At<std::array<float, 3>>(data, l.verts, static_cast<std::size_t>(i));
    if (!Finite(v.data(), 3)) return fmt::format("vertex {} is not a finite point", i);
  }
  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly p = At<dtPoly>(data, l.polys, static_cast<std::size_t>(i));
    const bool offMesh = i >= h.offMeshBase;
    const unsigned char type = p.getType();
    if (type != (offMesh ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND)) {
      return fmt::format("polygon {}: type {} where the tile holds {} polygons", i, type,
                         offMesh ? "off-mesh" : "ground");
    }
    // An off-mesh polygon is its connection's two ends.
    if (offMesh ? p.vertCount != 2 : (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON)) {
      return fmt::format("polygon {}: {} vertices", i, p.vertCount);
    }
    for (int j = 0; j < p.vertCount; ++j) {
      if (p.verts[j] >= h.vertCount) {
        return fmt::format("polygon {}: vertex {} is {}, the tile has {} vertices", i, j, p.verts[j], h.vertCount);
      }
      if (offMesh) continue;
      // 0: no neighbour; DT_EXT_LINK | side: a portal to the tile on that side; else 1 + the
      // index of a ground polygon of this tile.
      const unsigned short nei = p.neis[j];
      // DT_EXT_LINK is a flag bit and the remaining bits are the side, 0 to 7. Without the flag
      // the value is one above the index, so with 96 ground polygons 96 names the last one, index
      // 95, and 97 is refused.
      if (nei & DT_EXT_LINK) {
        if ((nei & ~DT_EXT_LINK) >= 8)
          return fmt::format("polygon {}: edge {} is a portal to side {}", i, j, nei & 0xff);
      } else if (nei > h.offMeshBase) {
        return fmt::format("polygon {}: edge {} names neighbour {}, the tile has {} ground polygons", i, j, nei - 1,
                           h.offMeshBase);
      }
    }
  }
  return std::nullopt;
}

// Checks that each detail mesh's vertex and triangle ranges fit their arrays before reading its
// triangles, then checks every corner index.
std::optional<std::string> CheckDetail(std::span<const std::uint8_t> data, const dtMeshHeader& h, const Layout& l) {
  for (int i = 0; i < h.detailVertCount; ++i) {
    const auto v = At<std::array<float, 3>>(data, l.detailVerts, static_cast<std::size_t>(i));
    if (!Finite(v.data(), 3)) return fmt::format("detail vertex {} is not a finite point", i);
  }
  for (int i = 0; i < h.detailMeshCount; ++i) {
    const dtPolyDetail d = At<dtPolyDetail>(data, l.detailMeshes, static_cast<std::size_t>(i));
    // The same index works for both arrays because CheckHeader made the detail mesh count equal to
    // the number of ground polygons.
    const dtPoly p = At<dtPoly>(data, l.polys, static_cast<std::size_t>(i));
    // Added in 64 bits because vertBase is a 32-bit value: 4294967295 + 2 would wrap to 1 and
    // pass.
    if (std::uint64_t{d.vertBase} + d.vertCount > static_cast<std::uint64_t>(h.detailVertCount)) {
      return fmt::format("detail mesh {}: vertices {} to {} of {}", i, d.vertBase,
                         std::uint64_t{d.vertBase} + d.vertCount, h.detailVertCount);
    }
    if (std::uint64_t{d.triBase} + d.triCount > static_cast<std::uint64_t>(h.detailTriCount)) {
      return fmt::format("detail mesh {}: triangles {} to {} of {}", i, d.triBase,
                         std::uint64_t{d.triBase} + d.triCount, h.detailTriCount);
    }
    // Detour takes the nearest point of a polygon from its detail triangles' boundary edges and
    // reads through a null pointer when there is none.
    if (d.triCount == 0) return fmt::format("detail mesh {}: no triangles", i);
    bool boundary = false;
    // A triangle corner below the polygon's vertex count is a polygon vertex, else a detail
    // vertex of this mesh.
    const int corners = p.vertCount + d.vertCount;
    for (int t = 0; t < d.triCount; ++t) {
      const auto tri =
          At<std::array<std::uint8_t, 4>>(data, l.detailTris, std::size_t{d.triBase} + static_cast<std::size_t>(t));
      for (int k = 0; k < 3; ++k) {
        if (tri[static_cast<std::size_t>(k)] >= corners) {
          return fmt::format("detail mesh {}: triangle {} corner {} is {}, the mesh has {} corners", i, t, k,
                             tri[static_cast<std::size_t>(k)], corners);
        }
        // The fourth byte of a triangle packs the flags of its three edges; one boundary edge
        // anywhere in the mesh is enough.
        if (dtGetDetailTriEdgeFlags(tri[3], k) & DT_DETAIL_EDGE_BOUNDARY) boundary = true;
      }
    }
    if (!boundary) return fmt::format("detail mesh {}: no triangle edge lies on the polygon's boundary", i);
  }
  return std::nullopt;
}

// Detour scans the nodes in array order and, when a box misses, jumps forward by the escape, so
// each jump is checked against the node count.
std::optional<std::string> CheckBvTree(std::span<const std::uint8_t> data, const dtMeshHeader& h, const Layout& l) {
  for (int n = 0; n < h.bvNodeCount; ++n) {
    const dtBVNode node = At<dtBVNode>(data, l.bvNodes, static_cast<std::size_t>(n));
    for (int k = 0; k < 3; ++k) {
      if (node.bmin[k] > node.bmax[k]) return fmt::format("bounding-volume node {}: inverted bounds", n);
    }
    // Zero or above marks a leaf, negative an escape. In a tree of 10 nodes, node 3 may hold -7,
    // which lands at 10 and ends the scan, but not -8. INT32_MIN is tested first because negating
    // it would overflow an int.
    if (node.i >= 0) {
      // A leaf names a ground polygon.
      if (node.i >= h.offMeshBase) {
        return fmt::format("bounding-volume node {}: polygon {}, the tile has {} ground polygons", n, node.i,
                           h.offMeshBase);
      }
    } else if (node.i == INT32_MIN || n + std::int64_t{-node.i} > h.bvNodeCount) {
      // An escape skips a subtree: it must land inside the tree or just past its end.
      return fmt::format("bounding-volume node {}: escape {} leaves the {} nodes", n, -std::int64_t{node.i},
                         h.bvNodeCount);
    }
  }
  return std::nullopt;
}

std::optional<std::string> CheckOffMesh(std::span<const std::uint8_t> data, const dtMeshHeader& h, const Layout& l) {
  for (int i = 0; i < h.offMeshConCount; ++i) {
    const dtOffMeshConnection c = At<dtOffMeshConnection>(data, l.offMeshCons, static_cast<std::size_t>(i));
    // Detour finds a connection from its polygon by position: connection i is polygon base + i.
    if (c.poly != h.offMeshBase + i) {
      return fmt::format("off-mesh connection {}: polygon {}, expected {}", i, c.poly, h.offMeshBase + i);
    }
    // pos holds both ends of the connection as six floats in a row.
    if (!Finite(c.pos, 6) || !std::isfinite(c.rad) || c.rad < 0.0f) {
      return fmt::format("off-mesh connection {}: a non-finite end or a negative radius", i);
    }
    // 0xff marks a connection that ends within this tile; other values name one of the eight
    // sides.
    if (c.side != 0xff && c.side >= 8) return fmt::format("off-mesh connection {}: side {}", i, c.side);
  }
  return std::nullopt;
}

}  // namespace

// Returns the first fault as text, or nullopt when no check fails. CheckHeader must run before the
// rest, which index the data by its counts without testing the size again.
std::optional<std::string> FindNavMeshTileFault(std::span<const std::uint8_t> data) {
  if (data.size() < sizeof(dtMeshHeader)) return "data is shorter than a tile header";
  dtMeshHeader header;
  // Copied into a local because the bytes may not be aligned for dtMeshHeader.
  std::memcpy(&header, data.data(), sizeof header);
  if (auto fault = CheckHeader(header, data.size())) return fault;
  const Layout layout = LayoutOf(header);
  if (auto fault = CheckPolygons(data, header, layout)) return fault;
  if (auto fault = CheckDetail(data, header, layout)) return fault;
  if (auto fault = CheckBvTree(data, header, layout)) return fault;
  if (auto fault = CheckOffMesh(data, header, layout)) return fault;
  return std::nullopt;
}

}  // namespace engine
