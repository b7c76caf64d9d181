/*
 * Checks generated meshes by their geometry and not by stored vertex lists. Shapes() pairs one
 * mesh per case with its expected size, and the first test walks the triangles to compare winding,
 * stored normals and bounds. A second test integrates volume over the faces, which catches a hole
 * that a per-triangle check lets through. The others cover segment limits and lookup by name.
 */
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace engine {
namespace {

struct ShapeCase {
  const char* name;
  MeshData mesh;
  glm::vec3 expectedSize;  // of the bounds
  bool closed;             // every face looks away from the centre
};

// The short capsule asks for a height of 0.2 with radius 0.5 and must come out 1.0 tall, because
// the height cannot drop below the diameter.
std::vector<ShapeCase> Shapes() {
  return {
      {"box", Primitives::Box({2.0f, 1.0f, 3.0f}), {2.0f, 1.0f, 3.0f}, true},
      {"sphere", Primitives::Sphere(0.5f, 12, 8), {1.0f, 1.0f, 1.0f}, true},
      {"capsule", Primitives::Capsule(0.5f, 2.0f, 12, 3), {1.0f, 2.0f, 1.0f}, true},
      {"short capsule", Primitives::Capsule(0.5f, 0.2f), {1.0f, 1.0f, 1.0f}, true},
      {"cylinder", Primitives::Cylinder(0.5f, 2.0f, 12), {1.0f, 2.0f, 1.0f}, true},
      {"plane", Primitives::Plane({4.0f, 2.0f}, 3), {4.0f, 0.0f, 2.0f}, false},
      {"wedge", Primitives::Wedge({1.0f, 2.0f, 3.0f}), {1.0f, 2.0f, 3.0f}, true},
  };
}

TEST(Primitives, EveryShapeIsValidWithOutwardNormalsAndTightBounds) {
  for (const ShapeCase& c : Shapes()) {
    SCOPED_TRACE(c.name);
    const MeshData& m = c.mesh;
    EXPECT_EQ(m.Validate(), std::nullopt);
    // An empty mesh would pass the triangle loop without being tested.
    ASSERT_GT(m.TriangleCount(), 0u);
    ASSERT_EQ(m.submeshes.size(), 1u);
    EXPECT_EQ(m.submeshes[0].indexCount, m.indices.size());
    const glm::vec3 size = m.bounds.max - m.bounds.min;
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(size[axis], c.expectedSize[axis], 1e-4f);
    // A point strictly inside a convex shape: the mean of its vertices.
    glm::vec3 inside(0.0f);
    for (const glm::vec3& p : m.positions) inside += p;
    inside /= static_cast<float>(m.positions.size());
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
      const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                      cc = m.positions[m.indices[t + 2]];
      // The cross product follows the index order, so this checks winding against the stored
      // normal. A triangle without area gives NaN here, which fails the comparison below.
      const glm::vec3 face = glm::normalize(glm::cross(b - a, cc - a));
      const glm::vec3& n = m.normals[m.indices[t]];
      EXPECT_NEAR(glm::dot(face, n), 1.0f, 1e-3f) << "flat shading: the vertex normal is the face normal";
      if (c.closed) {
        const glm::vec3 centroid = (a + b + cc) / 3.0f - inside;
        EXPECT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << t / 3 << " faces inwards";
      } else {
        EXPECT_GT(face.y, 0.99f) << "the plane faces up";
      }
    }
  }
}

TEST(Primitives, ClosedShapesEncloseTheirVolume) {
  // The divergence theorem: the sum of (centroid · normal) × area over the faces is 3 × volume,
  // so a hole or a flipped face shows up as a wrong volume.
  struct Case {
    const char* name;
    MeshData mesh;
    float volume;
  };
  // Volumes are those of the faceted mesh: 64 sides give 32 × sin(2π/64) ≈ 3.1366, where a true
  // cylinder has 3.1416. The wedge is half its box, 1 × 2 × 3 / 2 = 3.
  const Case cases[] = {{"box", Primitives::Box({2.0f, 1.0f, 3.0f}), 6.0f},
                        {"wedge", Primitives::Wedge({1.0f, 2.0f, 3.0f}), 3.0f},
                        {"cylinder 64", Primitives::Cylinder(1.0f, 1.0f, 64), 3.1366f},
                        {"sphere 64", Primitives::Sphere(1.0f, 64, 48), 4.1749f}};
  for (const Case& c : cases) {
    float sum = 0.0f;
    for (std::size_t t = 0; t < c.mesh.indices.size(); t += 3) {
      const glm::vec3 a = c.mesh.positions[c.mesh.indices[t]], b = c.mesh.positions[c.mesh.indices[t + 1]],
                      d = c.mesh.positions[c.mesh.indices[t + 2]];
      // Half the cross product is area × normal. Every point in the triangle's plane gives the
      // same dot product, so corner a can stand in for the centroid.
      sum += glm::dot(a, glm::cross(b - a, d - a)) / 2.0f;
    }
    EXPECT_NEAR(sum / 3.0f, c.volume, c.volume * 0.01f) << c.name;
  }
}

// One segment is raised to 3 and 1000 is cut to 64.
TEST(Primitives, SegmentCountsAreClamped) {
  EXPECT_EQ(Primitives::Cylinder(1.0f, 1.0f, 1).TriangleCount(), Primitives::Cylinder(1.0f, 1.0f, 3).TriangleCount());
  EXPECT_EQ(Primitives::Sphere(1.0f, 1000, 8).TriangleCount(), Primitives::Sphere(1.0f, 64, 8).TriangleCount());
}

// The lookup is case-sensitive, and an unknown name gives no shape.
TEST(Primitives, ShapesAreNamedForContent) {
  EXPECT_EQ(Primitives::ShapeFromName("wedge"), MeshShape::Wedge);
  EXPECT_EQ(Primitives::ShapeFromName("capsule"), MeshShape::Capsule);
  EXPECT_EQ(Primitives::ShapeFromName("Box"), std::nullopt);
  EXPECT_EQ(Primitives::ShapeFromName("cone"), std::nullopt);
}

}  // namespace
}  // namespace engine
