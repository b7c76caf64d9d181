/*
 * Checks that BuildMesh merges a record's parts into one mesh with the right colour regions,
 * material slots and bounds, or gives an error text and no mesh. MeshData::Validate serves as the
 * consistency check on built meshes, and the last test damages a good box on purpose to see that
 * Validate names the field at fault.
 */
#include "engine/render/MeshRecord.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Fields not set here keep their defaults. An empty colour puts the part in the unnamed region,
// painted by the base colour.
MeshPart Part(MeshShape shape, glm::vec3 at, const char* colour = "", int slot = 0) {
  MeshPart p;
  p.shape = shape;
  p.position = at;
  p.colourProperty = colour;
  p.slot = slot;
  return p;
}

TEST(MeshRecord, PartsMergeWithTheirRegionsAndSlots) {
  MeshRecord record{
      "figure",
      {Part(MeshShape::Box, {0, 0, 0}), Part(MeshShape::Sphere, {0, 1, 0}, "_ColourSkin"),
       Part(MeshShape::Box, {0, 2, 0}, "_ColourHair", 2), Part(MeshShape::Box, {1, 0, 0}, "_ColourSkin")}};
  const MeshBuildResult built = BuildMesh(record);
  ASSERT_TRUE(built.mesh) << built.error;
  const MeshData& m = *built.mesh;
  EXPECT_EQ(m.Validate(), std::nullopt);
  // Names stand in order of first use, and the two _ColourSkin parts share one entry.
  EXPECT_EQ(m.regionProperties, (std::vector<std::string>{"", "_ColourSkin", "_ColourHair"}));
  ASSERT_EQ(m.submeshes.size(), 3u) << "slot 2 makes three slots; slot 1 is empty";
  EXPECT_EQ(m.submeshes[1].indexCount, 0u);
  // A box has 6 faces of 2 triangles, so 36 indices.
  EXPECT_EQ(m.submeshes[2].indexCount, 36u);
  EXPECT_EQ(m.submeshes[0].indexCount, m.indices.size() - 36u);
  // The topmost box is centred at y = 2 and reaches half a unit further; the one at x = 1 likewise
  // gives 1.5.
  EXPECT_NEAR(m.bounds.max.y, 2.5f, 1e-5f);
  EXPECT_NEAR(m.bounds.max.x, 1.5f, 1e-5f);
  // Every vertex of the slot-2 box is painted by _ColourHair.
  for (std::uint32_t i = 0; i < m.submeshes[2].indexCount; ++i) {
    // Follows index to vertex, vertex to region number and region number to property name, so a
    // wrong offset from merging at any step shows here.
    EXPECT_EQ(m.regionProperties[m.regions[m.indices[m.submeshes[2].firstIndex + i]]], "_ColourHair");
  }
}

TEST(MeshRecord, RotatedPartsKeepOutwardNormals) {
  MeshPart wedge = Part(MeshShape::Wedge, {0, 0, 0});
  // Validate rejects triangles that wind against their normals, so positions and normals must be
  // turned alike.
  wedge.rotation = {30.0f, 45.0f, 200.0f};
  const MeshBuildResult built = BuildMesh(MeshRecord{"w", {wedge}});
  ASSERT_TRUE(built.mesh);
  EXPECT_EQ(built.mesh->Validate(), std::nullopt);
}

TEST(MeshRecord, BadPartsAreReportedByFieldAndNoMeshIsMade) {
  struct Case {
    MeshPart part;
    const char* error;
  };
  MeshPart flat = Part(MeshShape::Box, {0, 0, 0});
  flat.size = {1.0f, 0.0f, 1.0f};
  // Slot 8 and the 2 segments below are the nearest values outside their ranges, so they pin the
  // limits exactly.
  MeshPart slot = Part(MeshShape::Box, {0, 0, 0}, "", 8);
  MeshPart segments = Part(MeshShape::Sphere, {0, 0, 0});
  segments.segments = 2;
  const Case cases[] = {{flat, "parts/1/size: every component must be positive"},
                        {slot, "parts/1/slot: 8 is outside 0 to 7"},
                        {segments, "parts/1/segments: 2 is outside 3 to 64"}};
  for (const Case& c : cases) {
    // A good part comes first, so the bad one has index 1 and the error must carry its real
    // position, not just 0.
    const MeshBuildResult built = BuildMesh(MeshRecord{"bad", {Part(MeshShape::Box, {0, 0, 0}), c.part}});
    EXPECT_FALSE(built.mesh);
    EXPECT_EQ(built.error, c.error);
  }
  EXPECT_EQ(BuildMesh(MeshRecord{"empty", {}}).error, "parts: a mesh needs at least one part");
}

TEST(MeshRecord, MoreColourPropertiesThanTheShaderHoldsIsAnError) {
  MeshRecord record{"many", {}};
  for (int i = 0; i < 9; ++i) record.parts.push_back(Part(MeshShape::Box, {0, static_cast<float>(i), 0}));
  std::vector<std::string> names;
  // Nine different names are one more than the limit, and no part is left in the unnamed region to
  // blur the count.
  for (int i = 0; i < 9; ++i) names.push_back("_P" + std::to_string(i));
  for (int i = 0; i < 9; ++i)
    record.parts[static_cast<std::size_t>(i)].colourProperty = names[static_cast<std::size_t>(i)];
  const MeshBuildResult built = BuildMesh(record);
  EXPECT_FALSE(built.mesh);
  EXPECT_EQ(built.error, "parts: more than 8 distinct colour properties");
}

TEST(MeshData, ValidationNamesTheBrokenField) {
  MeshData m = Primitives::Box(glm::vec3(1.0f));
  // Swapping two corners reverses the first triangle while its normals stay as they were.
  std::swap(m.indices[0], m.indices[1]);
  EXPECT_EQ(m.Validate().value_or(""), "indices/0: triangle 0 winds against its normals");
  m = Primitives::Box(glm::vec3(1.0f));
  // The last of 36 indices is number 35. A box has 24 vertices, 4 for each face, so 999 is out of
  // range.
  m.indices.back() = 999;
  EXPECT_EQ(m.Validate().value_or(""), "indices/35: vertex 999 out of range (24 vertices)");
  m = Primitives::Box(glm::vec3(1.0f));
  // The unit box reaches x = 0.5, so a maximum of 0.1 leaves vertices outside. Each case starts
  // from a new box and so has a single fault.
  m.bounds.max.x = 0.1f;
  EXPECT_EQ(m.Validate().value_or(""), "bounds: a vertex lies outside");
}

}  // namespace
}  // namespace engine
