/*
 * Builds primitive meshes one flat face at a time. Each builder computes corner points and hands
 * them to AddFace, which alone writes vertices, normals, regions, bounds and indices, and corrects
 * the winding; builders therefore only have to list points in order around the face, in either
 * direction. Spheres and capsule caps share AddLatitudeBand. Finish must come after the last face,
 * because it sizes the single sub-mesh from the indices present at that moment. Fitted translates
 * a box size into each builder's own parameters.
 */
#include "engine/render/Primitives.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine {
namespace {

// Three is the fewest sides that enclose a volume; 64 bounds the vertex count.
int ClampSegments(int s) { return std::clamp(s, 3, 64); }

// Appends one flat polygon (convex, coplanar, at least 3 points). The order is flipped when
// needed so that the face normal agrees with `outward`; the polygon is fanned from its first point.
void AddFace(MeshData& m, std::initializer_list<glm::vec3> pts, const glm::vec3& outward) {
  const glm::vec3* p = pts.begin();
  const std::size_t n = pts.size();
  glm::vec3 normal(0.0f);
  // The sum is the normal scaled by twice the area, wherever the polygon lies. The back face of a
  // unit box, c[0] to c[3], sums to (0, 0, 2); against the hint (0, 0, -1) the dot product is
  // negative, so the face is reversed.
  for (std::size_t i = 0; i < n; ++i) normal += glm::cross(p[i], p[(i + 1) % n]);  // Newell
  // Returning here also keeps normalize from dividing by zero. Nothing has been appended yet, so
  // the mesh stays consistent.
  if (glm::length(normal) < 1e-12f) return;  // collapsed face (a pole): nothing to draw
  normal = glm::normalize(normal);
  const bool flip = glm::dot(normal, outward) < 0.0f;
  if (flip) normal = -normal;
  // Taken before the points are pushed, so the face's indices start at its own first vertex.
  const auto base = static_cast<std::uint32_t>(m.positions.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Reversing the whole list turns the winding round while the points still follow the outline;
    // the fan then starts from the last point given.
    const glm::vec3& q = flip ? p[n - 1 - i] : p[i];
    m.positions.push_back(q);
    m.normals.push_back(normal);
    m.regions.push_back(0);
    m.bounds.Grow(q);
  }
  // Yields n - 2 triangles: four points give (0, 1, 2) and (0, 2, 3). A concave outline would be
  // filled wrongly, hence the convex precondition.
  for (std::uint32_t i = 1; i + 1 < n; ++i) {
    m.indices.push_back(base);
    m.indices.push_back(base + i);
    m.indices.push_back(base + i + 1);
  }
}

void Finish(MeshData& m) { m.submeshes = {SubMesh{0, static_cast<std::uint32_t>(m.indices.size())}}; }

// Polar 0 is the +y pole and azimuth 0 faces +z, turning towards +x: radius 1, polar π/2, azimuth
// 0 and no lift give about (0, 0, 1).
glm::vec3 OnSphere(float radius, float polar, float azimuth, float yOffset) {
  return glm::vec3(radius * std::sin(polar) * std::sin(azimuth), radius * std::cos(polar) + yOffset,
                   radius * std::sin(polar) * std::cos(azimuth));
}

// Quads between consecutive latitude lines from `polarFrom` to `polarTo` (radians from +y),
// lifted by `yOffset`; face outward hints point from the ring centre on the axis.
void AddLatitudeBand(MeshData& m, float radius, int segments, int rings, float polarFrom, float polarTo,
                     float yOffset) {
  for (int r = 0; r < rings; ++r) {
    const float p0 = polarFrom + (polarTo - polarFrom) * static_cast<float>(r) / static_cast<float>(rings);
    // The same expression gives the next ring's p0, so neighbouring rings meet without a crack.
    const float p1 = polarFrom + (polarTo - polarFrom) * static_cast<float>(r + 1) / static_cast<float>(rings);
    for (int s = 0; s < segments; ++s) {
      const float a0 = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      // The last segment ends at 2π instead of wrapping to 0, so the seam closes to within float
      // rounding.
      const float a1 = glm::two_pi<float>() * static_cast<float>(s + 1) / static_cast<float>(segments);
      const glm::vec3 q00 = OnSphere(radius, p0, a0, yOffset), q01 = OnSphere(radius, p0, a1, yOffset);
      const glm::vec3 q10 = OnSphere(radius, p1, a0, yOffset), q11 = OnSphere(radius, p1, a1, yOffset);
      const glm::vec3 centre = (q00 + q01 + q10 + q11) * 0.25f - glm::vec3(0.0f, yOffset, 0.0f);
      // At the +y pole both upper corners coincide, and the quad is reduced to a triangle so that
      // the fan holds no zero-area piece. The next branch does the same at the lower pole, where
      // sin(π) in float is not quite 0; hence a distance test instead of equality.
      if (glm::length(q00 - q01) < 1e-6f) {
        AddFace(m, {q00, q11, q10}, centre);
      } else if (glm::length(q10 - q11) < 1e-6f) {
        AddFace(m, {q00, q01, q10}, centre);
      } else {
        // The upper and lower edges are parallel chords of two horizontal circles, so the four
        // points are coplanar, as AddFace requires.
        AddFace(m, {q00, q01, q11, q10}, centre);
      }
    }
  }
}

}  // namespace

MeshData Primitives::Box(const glm::vec3& size) {
  MeshData m;
  const glm::vec3 h = size * 0.5f;
  // Corners 0 to 3 go round the back face (-z) and 4 to 7 round the front in the same order, so
  // c[i] and c[i + 4] share an edge along z.
  const glm::vec3 c[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                          {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
  AddFace(m, {c[0], c[1], c[2], c[3]}, {0, 0, -1});
  AddFace(m, {c[4], c[5], c[6], c[7]}, {0, 0, 1});
  AddFace(m, {c[0], c[3], c[7], c[4]}, {-1, 0, 0});
  AddFace(m, {c[1], c[2], c[6], c[5]}, {1, 0, 0});
  AddFace(m, {c[0], c[1], c[5], c[4]}, {0, -1, 0});
  AddFace(m, {c[3], c[2], c[6], c[7]}, {0, 1, 0});
  Finish(m);
  return m;
}

MeshData Primitives::Sphere(float radius, int segments, int rings) {
  MeshData m;
  // With a single ring each quad would run from pole to pole and collapse, so at least two are
  // needed. The defaults, 12 segments and 8 rings, give 24 pole triangles and 72 quads, 168
  // triangles in all.
  AddLatitudeBand(m, radius, ClampSegments(segments), std::clamp(rings, 2, 64), 0.0f, glm::pi<float>(), 0.0f);
  Finish(m);
  return m;
}

MeshData Primitives::Capsule(float radius, float height, int segments, int capRings) {
  MeshData m;
  segments = ClampSegments(segments);
  capRings = std::clamp(capRings, 1, 32);
  // A height below the diameter is raised to it. Radius 0.5 and height 2 give half = 0.5, with cap
  // centres at y = ±0.5; height 0.6 becomes 1, half is 0 and the caps alone form a sphere.
  height = std::max(height, 2.0f * radius);
  const float half = height * 0.5f - radius;  // centre height of each cap
  AddLatitudeBand(m, radius, segments, capRings, 0.0f, glm::half_pi<float>(), half);
  if (half > 0.0f) {
    for (int s = 0; s < segments; ++s) {
      const float a0 = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      const float a1 = glm::two_pi<float>() * static_cast<float>(s + 1) / static_cast<float>(segments);
      const glm::vec3 d0(std::sin(a0) * radius, 0, std::cos(a0) * radius);
      const glm::vec3 d1(std::sin(a1) * radius, 0, std::cos(a1) * radius);
      const glm::vec3 up(0, half, 0);
      // The sum of the two rim directions points horizontally through the middle of the wall
      // panel, which is outward.
      AddFace(m, {d0 - up, d1 - up, d1 + up, d0 + up}, d0 + d1);
    }
  }
  AddLatitudeBand(m, radius, segments, capRings, glm::half_pi<float>(), glm::pi<float>(), -half);
  Finish(m);
  return m;
}

MeshData Primitives::Cylinder(float radius, float height, int segments) {
  MeshData m;
  segments = ClampSegments(segments);
  const float h = height * 0.5f;
  // Each rim point is computed once and shared by wall and caps; the modulo below returns the last
  // segment to ring[0], closing the seam exactly.
  std::vector<glm::vec3> ring(static_cast<std::size_t>(segments));
  for (int s = 0; s < segments; ++s) {
    const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    ring[static_cast<std::size_t>(s)] = glm::vec3(std::sin(a) * radius, 0, std::cos(a) * radius);
  }
  const glm::vec3 up(0, h, 0);
  for (int s = 0; s < segments; ++s) {
    const glm::vec3& d0 = ring[static_cast<std::size_t>(s)];
    const glm::vec3& d1 = ring[static_cast<std::size_t>((s + 1) % segments)];
    AddFace(m, {d0 - up, d1 - up, d1 + up, d0 + up}, d0 + d1);
    // Caps as triangles around the axis keep each face convex and exactly planar.
    AddFace(m, {up, d0 + up, d1 + up}, {0, 1, 0});
    AddFace(m, {-up, d0 - up, d1 - up}, {0, -1, 0});
  }
  Finish(m);
  return m;
}

MeshData Primitives::Plane(const glm::vec2& size, int divisions) {
  MeshData m;
  divisions = std::clamp(divisions, 1, 256);
  const float step = 1.0f / static_cast<float>(divisions);
  for (int i = 0; i < divisions; ++i) {
    for (int j = 0; j < divisions; ++j) {
      // Cells run from -0.5 to 0.5 before scaling: with size.x = 10 and 4 divisions, the first
      // spans -5 to -2.5 and the last 2.5 to 5.
      const float x0 = (static_cast<float>(i) * step - 0.5f) * size.x, x1 = x0 + step * size.x;
      const float z0 = (static_cast<float>(j) * step - 0.5f) * size.y, z1 = z0 + step * size.y;
      AddFace(m, {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}}, {0, 1, 0});
    }
  }
  Finish(m);
  return m;
}

MeshData Primitives::Wedge(const glm::vec3& size) {
  MeshData m;
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 bl(-h.x, -h.y, -h.z), br(h.x, -h.y, -h.z), fl(-h.x, -h.y, h.z), fr(h.x, -h.y, h.z);
  const glm::vec3 tl(-h.x, h.y, -h.z), tr(h.x, h.y, -h.z);
  AddFace(m, {bl, br, fr, fl}, {0, -1, 0});
  AddFace(m, {bl, br, tr, tl}, {0, 0, -1});
  // The slope descends along (0, -size.y, size.z), and (0, size.z, size.y) is perpendicular to it,
  // pointing up and forward. It meets the floor at the front edge, so there is no front face.
  AddFace(m, {tl, tr, fr, fl}, {0, size.z, size.y});
  AddFace(m, {bl, tl, fl}, {-1, 0, 0});
  AddFace(m, {br, tr, fr}, {1, 0, 0});
  Finish(m);
  return m;
}

MeshData Primitives::Fitted(MeshShape shape, const glm::vec3& size, int segments) {
  switch (shape) {
    case MeshShape::Box: return Box(size);
    // Two rings for every three segments: 12 segments give 8 rings, matching Sphere's defaults.
    // Round shapes ignore size.z.
    case MeshShape::Sphere: return Sphere(size.x * 0.5f, segments, std::max(2, segments * 2 / 3));
    case MeshShape::Capsule: return Capsule(size.x * 0.5f, size.y, segments);
    case MeshShape::Cylinder: return Cylinder(size.x * 0.5f, size.y, segments);
    case MeshShape::Plane: return Plane({size.x, size.z});
    case MeshShape::Wedge: return Wedge(size);
  }
  // Reached only by a value outside the enumerators, which gets a box.
  return Box(size);
}

// The match is exact and case-sensitive, so "Box" yields nullopt.
std::optional<MeshShape> Primitives::ShapeFromName(std::string_view name) {
  if (name == "box") return MeshShape::Box;
  if (name == "sphere") return MeshShape::Sphere;
  if (name == "capsule") return MeshShape::Capsule;
  if (name == "cylinder") return MeshShape::Cylinder;
  if (name == "plane") return MeshShape::Plane;
  if (name == "wedge") return MeshShape::Wedge;
  return std::nullopt;
}

}  // namespace engine
