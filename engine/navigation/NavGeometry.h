#pragma once
// The static walkable geometry a navigation mesh is built from: a triangle soup in world
// coordinates (x right, y up, z forward). Winding does not matter; the builder decides what is
// walkable from each triangle's slope alone (see NavMeshBuilder.h).
#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class NavGeometry {
 public:
  // Appends one triangle (world units).
  void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
  // Appends an indexed triangle list (three indices per triangle) moved by `transform`.
  // Returns false and adds nothing when an index is out of range or the count is not a
  // multiple of three.
  bool AddMesh(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
               const glm::mat4& transform = glm::mat4(1.0f));
  // Appends the twelve triangles of a box of `halfExtents` (world units, each >= 0) centred on
  // the origin of `transform`.
  void AddBox(const glm::mat4& transform, const glm::vec3& halfExtents);
  void Clear();

  // Vertex coordinates as x, y, z triples in insertion order.
  const std::vector<float>& vertices() const { return vertices_; }
  // Vertex indices, three per triangle, in insertion order.
  const std::vector<int>& indices() const { return indices_; }
  int vertexCount() const { return static_cast<int>(vertices_.size() / 3); }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

 private:
  int AddVertex(const glm::vec3& v);

  std::vector<float> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
