/*
 * Checks indexed triangle geometry, copies it and wraps the copy in a Bullet shape with a bounding
 * volume tree. Build runs its checks before it creates the mesh, and a failed one returns a null
 * mesh with the reason. Bullet reads the copied vertices and indices in place, so both vectors
 * must stay unchanged for as long as the shape lives.
 */
#include "engine/physics/TriangleMesh.h"

#include <btBulletCollisionCommon.h>
#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace engine {

TriangleMesh::BuildResult TriangleMesh::Build(std::span<const glm::vec3> vertices,
                                              std::span<const std::uint32_t> indices) {
  if (indices.empty() || indices.size() % 3 != 0) {
    return {nullptr, fmt::format("a mesh needs three indices per triangle, got {}", indices.size())};
  }
  // Indices must be below the vertex count, so this cap also keeps them below 2^31, where reading
  // them as signed ints is exact.
  if (vertices.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    return {nullptr, "too many vertices for a collision mesh"};
  }
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= vertices.size()) {
      return {nullptr, fmt::format("index {} is {}, but the mesh has {} vertices", i, indices[i], vertices.size())};
    }
  }
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const glm::vec3& v = vertices[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      return {nullptr, fmt::format("vertex {} is not a finite position", i)};
    }
  }

  std::shared_ptr<TriangleMesh> mesh(new TriangleMesh());
  mesh->vertices_.assign(vertices.begin(), vertices.end());
  mesh->indices_.assign(indices.begin(), indices.end());

  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(mesh->indices_.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices_.data());
  part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
  part.m_numVertices = static_cast<int>(mesh->vertices_.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices_.data());
  part.m_vertexStride = sizeof(glm::vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  mesh->arrays_ = std::make_unique<btTriangleIndexVertexArray>();
  mesh->arrays_->addIndexedMesh(part, PHY_INTEGER);
  // The two flags ask for quantized bounds and for the tree to be built at once.
  mesh->shape_ = std::make_unique<btBvhTriangleMeshShape>(mesh->arrays_.get(), true, true);
  return {std::move(mesh), {}};
}

// Defaulted here because the unique_ptr members need the complete Bullet types to delete them.
TriangleMesh::~TriangleMesh() = default;

glm::vec3 TriangleMesh::FaceNormal(int index) const {
  const glm::vec3& a = Vertex(index, 0);
  return glm::cross(Vertex(index, 1) - a, Vertex(index, 2) - a);
}

// Triangle 2, corner 1 reads indices_[2 * 3 + 1]. The caller keeps `triangle` below
// TriangleCount() and `corner` within 0 to 2.
const glm::vec3& TriangleMesh::Vertex(int triangle, int corner) const {
  return vertices_[static_cast<std::size_t>(indices_[static_cast<std::size_t>(triangle) * 3 + corner])];
}

}  // namespace engine
