#pragma once
// Shared, immutable triangle geometry for static mesh colliders (usually built from a render
// mesh). Any number of colliders may use one mesh, each with its own pose and scale. A
// triangle's front side is the one its normal (v1 - v0) x (v2 - v0) points to, i.e. clockwise
// winding seen from the front in this left-handed world; rays and sweeps hit the front only.
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;

namespace engine {

class TriangleMesh {
 public:
  struct BuildResult {
    std::shared_ptr<const TriangleMesh> mesh;  // null on failure
    std::string error;                         // why it failed; empty on success
  };

  // Copies the geometry and builds its bounding volume tree. `indices` holds three vertex
  // indices per triangle [Limit: size multiple of 3, at least one triangle, each < vertices].
  // Degenerate triangles are kept; having no area, they are never hit.
  static BuildResult Build(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices);

  ~TriangleMesh();
  TriangleMesh(const TriangleMesh&) = delete;
  TriangleMesh& operator=(const TriangleMesh&) = delete;

  std::size_t TriangleCount() const { return indices_.size() / 3; }
  // The geometry as built: positions, and three vertex indices per triangle.
  std::span<const glm::vec3> Vertices() const { return vertices_; }
  std::span<const std::uint32_t> Indices() const { return indices_; }
  // Unnormalised face normal of triangle `index` in mesh space, the side that rays hit.
  glm::vec3 FaceNormal(int index) const;
  const glm::vec3& Vertex(int triangle, int corner) const;

  btBvhTriangleMeshShape* BulletShape() const { return shape_.get(); }

 private:
  TriangleMesh() = default;

  std::vector<glm::vec3> vertices_;
  std::vector<std::uint32_t> indices_;  // each < 2^31, so Bullet may read them as int
  std::unique_ptr<btTriangleIndexVertexArray> arrays_;
  std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

}  // namespace engine
