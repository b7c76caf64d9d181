/*
 * Collects triangles into one shared pair of vertex and index arrays. Single triangles append
 * their corners directly, while boxes go through AddMesh, which checks its input before it writes.
 * Vertices are not merged, so triangles that touch still hold their own copies.
 */
#include "engine/navigation/NavGeometry.h"

namespace engine {

int NavGeometry::AddVertex(const glm::vec3& v) {
  // Taken before the insert, when the count equals the index the new vertex will get.
  const int index = vertexCount();
  vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
  return index;
}

void NavGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  const int ia = AddVertex(a);
  const int ib = AddVertex(b);
  const int ic = AddVertex(c);
  indices_.insert(indices_.end(), {ia, ib, ic});
}

bool NavGeometry::AddMesh(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
                          const glm::mat4& transform) {
  // Both checks finish before the first append, which is what leaves the arrays untouched on
  // failure.
  if (indices.size() % 3 != 0) return false;
  for (std::uint32_t index : indices) {
    if (index >= vertices.size()) return false;
  }
  // Shifts the incoming indices past the vertices already stored: with 10 present, index 2 becomes
  // 12.
  const int base = vertexCount();
  vertices_.reserve(vertices_.size() + vertices.size() * 3);
  for (const glm::vec3& v : vertices) AddVertex(glm::vec3(transform * glm::vec4(v, 1.0f)));
  indices_.reserve(indices_.size() + indices.size());
  for (std::uint32_t index : indices) indices_.push_back(base + static_cast<int>(index));
  return true;
}

void NavGeometry::AddBox(const glm::mat4& transform, const glm::vec3& halfExtents) {
  const glm::vec3 h = halfExtents;
  const glm::vec3 corners[8] = {
      {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z},
      {-h.x, h.y, -h.z},  {h.x, h.y, -h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z},
  };
  // Two triangles per face: bottom, top, then the four sides.
  static constexpr std::uint32_t kFaces[36] = {
      0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1, 1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3, 3, 7, 4, 3, 4, 0,
  };
  // The result can be ignored: 36 indices are a multiple of three and each is below 8.
  AddMesh(corners, kFaces, transform);
}

void NavGeometry::Clear() {
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
