/*
 * Builds a tiny Detour tile in memory and checks that NavMesh::FromTileData refuses damaged copies
 * of it with kCorruptData and a telling reason. SmallTile makes the bytes, PartsOf turns a copy of
 * them into typed pointers with the help of a mesh loaded from the undamaged bytes, and each
 * Corruption in the list at the end changes the copy through those pointers before it is loaded. A
 * separate test shows that the undamaged tile passes, so a refusal can be put down to the damage
 * alone.
 */
#include "engine/navigation/NavMeshTileCheck.h"

#include "engine/navigation/NavMesh.h"
#include "tests/engine/navigation/TestArena.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

// A hand-made tile with every part Detour reads: two 5 x 5 quads side by side (neighbours of
// each other), a detail mesh of four triangles around a centre point in each, a bounding-volume
// tree and one off-mesh connection from the first quad to the second.
std::vector<std::uint8_t> SmallTile() {
  // Counted in cells from the tile's lower bound, not in world units: with a cell height of 1 and
  // a lower bound of -1, height 1 becomes -1 + 1 * 1 = 0, the height that the detail vertices and
  // the connection use.
  const unsigned short verts[] = {0, 1, 0, 5, 1, 0, 10, 1, 0, 0, 1, 5, 5, 1, 5, 10, 1, 5};
  // Detour reads 0xffff in a neighbour slot as an outer edge with nothing behind it. The quads
  // share the edge between vertices 1 and 4, so the third edge of the first and the first edge of
  // the second name each other.
  constexpr unsigned short kNone = 0xffff;
  // Per polygon: 4 vertex indices, then 4 neighbours (polygon index or kNone).
  const unsigned short polys[] = {0, 3, 4, 1, kNone, kNone, 1,     kNone,  //
                                  1, 4, 5, 2, 0,     kNone, kNone, kNone};
  const unsigned short flags[] = {1, 1};
  const unsigned char areas[] = {0, 0};
  // Detail meshes: the polygon's four corners, then the centre; four triangles fan around it,
  // each with its first edge (corner to corner) marked as the polygon's boundary.
  const unsigned int detailMeshes[] = {0, 5, 0, 4, 5, 5, 4, 4};
  // These are in world units. The first four of each five repeat the polygon's corners; Detour
  // drops them and stores the centres alone, so the finished tile holds 2 detail vertices, the
  // total that the cases below report.
  const float detailVerts[] = {0, 0, 0, 0, 0, 5, 5,  0, 5, 5,  0, 0, 2.5f, 0, 2.5f,
                               5, 0, 0, 5, 0, 5, 10, 0, 5, 10, 0, 0, 7.5f, 0, 2.5f};
  // The flag byte holds two bits per edge with the first edge lowest, so the unshifted constant
  // marks the edge between a triangle's first two corners.
  constexpr unsigned char kB = DT_DETAIL_EDGE_BOUNDARY;
  const unsigned char detailTris[] = {0, 1, 4, kB, 1, 2, 4, kB, 2, 3, 4, kB, 3, 0, 4, kB,
                                      0, 1, 4, kB, 1, 2, 4, kB, 2, 3, 4, kB, 3, 0, 4, kB};
  // Both ends lie inside the tile, at the centres of the quads. Detour adds a polygon and two
  // vertices for the connection, which brings the tile to 3 polygons and 8 vertices.
  const float conVerts[] = {2.5f, 0, 2.5f, 7.5f, 0, 2.5f};
  const float conRad[] = {0.5f};
  const unsigned short conFlags[] = {1};
  const unsigned char conAreas[] = {0};
  const unsigned char conDir[] = {DT_OFFMESH_CON_BIDIR};
  const unsigned int conIds[] = {7};

  // Zeroed because the tile's x, y and layer are not set below and have to be 0; the case
  // TileElsewhere shows that another position is refused.
  dtNavMeshCreateParams p{};
  p.verts = verts;
  p.vertCount = 6;
  p.polys = polys;
  p.polyFlags = flags;
  p.polyAreas = areas;
  p.polyCount = 2;
  p.nvp = 4;
  p.detailMeshes = detailMeshes;
  p.detailVerts = detailVerts;
  p.detailVertsCount = 10;
  p.detailTris = detailTris;
  p.detailTriCount = 8;
  p.offMeshConVerts = conVerts;
  p.offMeshConRad = conRad;
  p.offMeshConFlags = conFlags;
  p.offMeshConAreas = conAreas;
  p.offMeshConDir = conDir;
  p.offMeshConUserID = conIds;
  p.offMeshConCount = 1;
  const float bmin[] = {0, -1, 0}, bmax[] = {10, 1, 5};
  std::memcpy(p.bmin, bmin, sizeof bmin);
  std::memcpy(p.bmax, bmax, sizeof bmax);
  p.walkableHeight = 2;
  p.walkableRadius = 0.5f;
  p.walkableClimb = 0.4f;
  p.cs = 1;
  p.ch = 1;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  // An empty vector stands for failure, so a caller has to check for it or for a failed load
  // before it uses the bytes.
  if (!dtCreateNavMeshData(&p, &data, &size)) return {};
  std::vector<std::uint8_t> bytes(data, data + size);
  dtFree(data);
  return bytes;
}

// The tile's parts inside a copy of its bytes, found through Detour's own view of the tile.
struct Parts {
  // These pointers reach into the copied vector, so they hold only as long as its storage is
  // neither reallocated nor shifted. The links are kept as an offset instead, because the case
  // that erases them needs a position for an iterator.
  dtMeshHeader* header;
  float* verts;
  dtPoly* polys;
  dtPolyDetail* detailMeshes;
  unsigned char* detailTris;
  dtBVNode* bvTree;
  dtOffMeshConnection* offMeshCons;
  std::size_t linksOffset;
};

// The mesh has to be loaded from the same bytes as the copy, since the offsets are measured in its
// tile and applied to the copy. Tile 0 is the one that was loaded.
Parts PartsOf(std::vector<std::uint8_t>& copy, const NavMesh& mesh) {
  const dtMeshTile* tile = mesh.detour().getTile(0);
  // Moves a pointer from the mesh's tile to the same offset in the copy: a part that starts 100
  // bytes into the tile is looked up 100 bytes into the copy. This saves repeating Detour's layout
  // rules here.
  auto at = [&](const void* p) { return copy.data() + (static_cast<const std::uint8_t*>(p) - tile->data); };
  return {reinterpret_cast<dtMeshHeader*>(copy.data()),
          reinterpret_cast<float*>(at(tile->verts)),
          reinterpret_cast<dtPoly*>(at(tile->polys)),
          reinterpret_cast<dtPolyDetail*>(at(tile->detailMeshes)),
          at(tile->detailTris),
          reinterpret_cast<dtBVNode*>(at(tile->bvTree)),
          reinterpret_cast<dtOffMeshConnection*>(at(tile->offMeshCons)),
          static_cast<std::size_t>(reinterpret_cast<const std::uint8_t*>(tile->links) - tile->data)};
}

TEST(NavMeshTileCheck, TheSmallTileAndABuiltMeshPass) {
  const std::vector<std::uint8_t> tile = SmallTile();
  ASSERT_FALSE(tile.empty());
  EXPECT_EQ(FindNavMeshTileFault(tile), std::nullopt);
  NavMeshResult loaded = NavMesh::FromTileData(tile);
  ASSERT_TRUE(loaded) << loaded.error.Describe();
  EXPECT_EQ(loaded.mesh->polygonCount(), 3) << "two quads and the off-mesh connection";
  // A mesh's own tile data, after Detour linked it, passes too.
  EXPECT_EQ(FindNavMeshTileFault(loaded.mesh->tileData()), std::nullopt);
  // This mesh comes out of the builder, so the check is also held against real output and not just
  // against hand-written input.
  EXPECT_EQ(FindNavMeshTileFault(testing::ArenaMesh()->tileData()), std::nullopt);
}

// One index (or count, or number) damaged, and a word of the reason the load gives.
struct Corruption {
  const char* name;
  // Gets the vector as well as the parts, because removing a part means changing the size of the
  // data.
  std::function<void(std::vector<std::uint8_t>& bytes, Parts parts)> damage;
  // Searched for inside the reported reason, so a distinctive piece of the message is enough.
  const char* reason;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// object's raw bytes.
void PrintTo(const Corruption& c, std::ostream* out) { *out << c.name; }

class NavMeshTileCorruption : public ::testing::TestWithParam<Corruption> {};

TEST_P(NavMeshTileCorruption, IsRefusedBeforeDetourSeesIt) {
  const std::vector<std::uint8_t> tile = SmallTile();
  NavMeshResult sound = NavMesh::FromTileData(tile);
  ASSERT_TRUE(sound);
  std::vector<std::uint8_t> bytes = tile;
  // The parts are located through the undamaged mesh, as the damaged bytes are not expected to
  // load at all.
  GetParam().damage(bytes, PartsOf(bytes, *sound.mesh));
  // Damage that happened to write the value already there would leave a good tile, and the refusal
  // below would then be blamed on the wrong thing.
  ASSERT_NE(bytes, tile);

  NavMeshResult loaded = NavMesh::FromTileData(bytes);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error.code, NavMeshErrorCode::kCorruptData);
  // The code is the same for all the cases; the text shows that the intended check refused the
  // tile and not an earlier one.
  EXPECT_NE(loaded.error.reason.find(GetParam().reason), std::string::npos) << loaded.error.reason;
}

// Ordered comparisons with NaN are false, so a range test of the form "refuse if below the
// minimum" lets it through unless finiteness is tested too.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The first leaf of the bounding-volume tree.
dtBVNode& FirstLeaf(const Parts& p) {
  // Inner nodes hold a negative escape offset and leaves a polygon index of 0 or more. The loop
  // has no bound and relies on an intact tree: here the root is an inner node and a leaf follows
  // it.
  for (int i = 0;; ++i)
    if (p.bvTree[i].i >= 0) return p.bvTree[i];
}

// Detour stores neighbours plus one, so the value 0x7fff names polygon 32766 and the value 3 names
// polygon 2, the connection. Detail triangles are numbered across the tile but reported per mesh:
// triangle 5 is triangle 1 of detail mesh 1, whose triangles start at 4. The names become part of
// the test names, so they have to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshTileCorruption,
    ::testing::Values(
        // The header against the data.
        Corruption{"PolygonCountAgainstTheSize", [](auto&, Parts p) { p.header->polyCount += 1; },
                   "tile size does not match"},
        Corruption{"NegativeCount", [](auto&, Parts p) { p.header->detailTriCount = -1; }, "count -1 is out of range"},
        Corruption{"OtherDetourVersion", [](auto&, Parts p) { p.header->version += 1; }, "another Detour version"},
        Corruption{"NoRoomForLinks",
                   [](std::vector<std::uint8_t>& b, Parts p) {
                     // Cutting the links out, and not just zeroing their count, keeps the data's
                     // size in step with the header. Otherwise the size check would refuse the
                     // tile before the check for links is reached.
                     const auto first = b.begin() + static_cast<std::ptrdiff_t>(p.linksOffset);
                     b.erase(first, first + static_cast<std::ptrdiff_t>(sizeof(dtLink)) * p.header->maxLinkCount);
                     // Written after the erase, because the number of bytes to remove is worked
                     // out from the old count.
                     reinterpret_cast<dtMeshHeader*>(b.data())->maxLinkCount = 0;
                   },
                   "no links"},
        Corruption{"OffMeshBase", [](auto&, Parts p) { p.header->offMeshBase = 0; }, "off-mesh polygons start at 0"},
        Corruption{"TileElsewhere", [](auto&, Parts p) { p.header->x = 3; }, "not (0, 0, 0)"},
        Corruption{"EmptyBounds", [](auto&, Parts p) { p.header->bmax[0] = p.header->bmin[0]; }, "bounds"},
        Corruption{"NonFiniteBounds", [](auto&, Parts p) { p.header->bmin[2] = kNaN; }, "non-finite"},
        Corruption{"NoBoundingVolumeScale", [](auto&, Parts p) { p.header->bvQuantFactor = 0; }, "scale"},
        // Polygons.
        // Six corners and the connection's two ends.
        Corruption{"VertexPastTheEnd",
                   [](auto&, Parts p) { p.polys[1].verts[2] = static_cast<unsigned short>(p.header->vertCount); },
                   "polygon 1: vertex 2 is 8, the tile has 8 vertices"},
        Corruption{"SevenVertices", [](auto&, Parts p) { p.polys[0].vertCount = 7; }, "polygon 0: 7 vertices"},
        Corruption{"GroundPolygonOfTwoVertices", [](auto&, Parts p) { p.polys[0].vertCount = 2; }, "2 vertices"},
        Corruption{"NeighbourPastTheEnd", [](auto&, Parts p) { p.polys[0].neis[2] = 0x7fff; }, "names neighbour 32766"},
        Corruption{"NeighbourIsTheConnection", [](auto&, Parts p) { p.polys[0].neis[2] = 3; }, "names neighbour 2"},
        Corruption{"PortalToNoSide", [](auto&, Parts p) { p.polys[0].neis[0] = DT_EXT_LINK | 0x40; }, "portal"},
        Corruption{"GroundPolygonTypedAsConnection",
                   [](auto&, Parts p) { p.polys[1].setType(DT_POLYTYPE_OFFMESH_CONNECTION); }, "polygon 1: type 1"},
        Corruption{"ConnectionTypedAsGround", [](auto&, Parts p) { p.polys[2].setType(DT_POLYTYPE_GROUND); },
                   "polygon 2: type 0"},
        Corruption{"ConnectionEndPastTheVertices", [](auto&, Parts p) { p.polys[2].verts[1] = 900; }, "is 900"},
        Corruption{"NonFiniteVertex", [](auto&, Parts p) { p.verts[4] = kNaN; }, "vertex 1 is not a finite point"},
        // Detail meshes.
        Corruption{"DetailVerticesPastTheEnd", [](auto&, Parts p) { p.detailMeshes[1].vertBase = 2; },
                   "detail mesh 1: vertices 2 to 3 of 2"},
        Corruption{"DetailVertexBaseOverflows", [](auto&, Parts p) { p.detailMeshes[0].vertBase = 0xffffffffu; },
                   "detail mesh 0: vertices"},
        Corruption{"DetailTrianglesPastTheEnd", [](auto&, Parts p) { p.detailMeshes[1].triBase = 5; },
                   "detail mesh 1: triangles 5 to 9 of 8"},
        Corruption{"DetailWithoutTriangles", [](auto&, Parts p) { p.detailMeshes[0].triCount = 0; },
                   "detail mesh 0: no triangles"},
        // Detour finds the nearest point on a polygon along its detail mesh's boundary edges.
        Corruption{"DetailWithoutBoundaryEdges",
                   [](auto&, Parts p) {
                     // Triangles 4 to 7 belong to the second polygon, and the fourth byte of each
                     // holds its edge flags: bytes 19, 23, 27 and 31.
                     for (int tri = 4; tri < 8; ++tri) p.detailTris[4 * tri + 3] = 0;
                   },
                   "detail mesh 1: no triangle edge"},
        Corruption{"DetailTriangleCorner", [](auto&, Parts p) { p.detailTris[4 * 5 + 1] = 200; },
                   "detail mesh 1: triangle 1 corner 1 is 200"},
        // The bounding-volume tree.
        Corruption{"LeafPastThePolygons", [](auto&, Parts p) { FirstLeaf(p).i = 1000; }, "polygon 1000"},
        Corruption{"LeafNamesTheConnection", [](auto&, Parts p) { FirstLeaf(p).i = 2; }, "polygon 2, the tile has 2"},
        Corruption{"EscapePastTheEnd", [](auto&, Parts p) { p.bvTree[0].i = -100; }, "escape 100"},
        Corruption{"LowestEscape", [](auto&, Parts p) { p.bvTree[0].i = std::numeric_limits<int>::min(); }, "escape"},
        Corruption{"InvertedNode",
                   [](auto&, Parts p) { p.bvTree[0].bmin[1] = static_cast<unsigned short>(p.bvTree[0].bmax[1] + 1); },
                   "inverted"},
        // Off-mesh connections.
        Corruption{"ConnectionPolygon", [](auto&, Parts p) { p.offMeshCons[0].poly = 0; },
                   "off-mesh connection 0: polygon 0, expected 2"},
        Corruption{"ConnectionPolygonPastTheEnd", [](auto&, Parts p) { p.offMeshCons[0].poly = 60000; }, "60000"},
        Corruption{"ConnectionRadius", [](auto&, Parts p) { p.offMeshCons[0].rad = kNaN; }, "radius"},
        Corruption{"ConnectionSide", [](auto&, Parts p) { p.offMeshCons[0].side = 9; }, "side 9"}),
    [](const ::testing::TestParamInfo<Corruption>& p) { return p.param.name; });

}  // namespace
}  // namespace engine
