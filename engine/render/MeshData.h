#pragma once
// Triangle mesh data in model space. Flat-shaded meshes give every face its own vertices.
// Winding contract: for triangle (a, b, c), cross(b - a, c - a) points out of the front face,
// along the vertex normals. Sub-meshes are index ranges, one per material slot.
#include "engine/render/Bounds.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SubMesh {
  std::uint32_t firstIndex = 0;  // into MeshData::indices, a multiple of 3
  std::uint32_t indexCount = 0;  // a multiple of 3
};

struct MeshData {
  // Most colour regions one mesh may name (the lit shader has this many colour slots).
  static constexpr int kMaxRegions = 8;

  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;      // unit length, one per position
  std::vector<std::uint8_t> regions;   // one per position: index into regionProperties
  std::vector<std::uint32_t> indices;  // triangle list
  std::vector<SubMesh> submeshes;      // at least one; material slot i draws submeshes[i]
  // Per region, the material colour property that paints it; "" paints with the base colour.
  std::vector<std::string> regionProperties{""};
  Bounds bounds;  // kept by the builder; RecomputeBounds() refreshes it

  std::size_t VertexCount() const { return positions.size(); }
  std::size_t TriangleCount() const { return indices.size() / 3; }
  void RecomputeBounds();
  // Scales positions per axis (each > 0) keeping normals perpendicular to their faces.
  void ScaleAxes(const glm::vec3& scale);
  // Appends `other` (its regions and sub-meshes merge by property name and position).
  void Append(const MeshData& other);
  // Every broken invariant above, as "field: reason"; nullopt when the mesh is valid.
  std::optional<std::string> Validate() const;
};

}  // namespace engine
