/*
 * Builds one mesh from a list of primitive parts. Each part is checked, generated at its size,
 * turned and moved into place, given its colour property and slot, then appended to the merged
 * mesh. The first problem ends the build with an error; the mesh is stored in the result only
 * after the merged data passes Validate.
 */
#include "engine/render/MeshRecord.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include <cmath>

namespace engine {
namespace {

// Each call multiplies on the right, so a vertex is rotated about z first, then x, then y, and
// moved last. With rotation.y = 90 and position (1, 0, 0), the point (0, 0, 1) turns to (1, 0, 0)
// and lands at (2, 0, 0).
glm::mat4 PartMatrix(const MeshPart& part) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), part.position);
  m = glm::rotate(m, glm::radians(part.rotation.y), {0, 1, 0});
  m = glm::rotate(m, glm::radians(part.rotation.x), {1, 0, 0});
  m = glm::rotate(m, glm::radians(part.rotation.z), {0, 0, 1});
  return m;
}

}  // namespace

MeshBuildResult BuildMesh(const MeshRecord& record) {
  MeshBuildResult result;
  if (record.parts.empty()) {
    result.error = "parts: a mesh needs at least one part";
    return result;
  }
  MeshData merged;
  merged.submeshes.clear();
  merged.regionProperties.clear();  // only the parts' own properties
  for (std::size_t i = 0; i < record.parts.size(); ++i) {
    const MeshPart& part = record.parts[i];
    // The negated test also rejects NaN, for which a > comparison is false; the sum catches
    // infinity.
    if (!(part.size.x > 0.0f && part.size.y > 0.0f && part.size.z > 0.0f) ||
        !std::isfinite(part.size.x + part.size.y + part.size.z)) {
      result.error = fmt::format("parts/{}/size: every component must be positive", i);
      return result;
    }
    if (part.slot < 0 || part.slot >= MeshData::kMaxRegions) {
      result.error = fmt::format("parts/{}/slot: {} is outside 0 to {}", i, part.slot, MeshData::kMaxRegions - 1);
      return result;
    }
    if (part.segments < 3 || part.segments > 64) {
      result.error = fmt::format("parts/{}/segments: {} is outside 3 to 64", i, part.segments);
      return result;
    }
    MeshData piece = Primitives::Fitted(part.shape, part.size, part.segments);
    const glm::mat4 m = PartMatrix(part);
    const glm::mat3 linear(m);
    for (glm::vec3& p : piece.positions) p = glm::vec3(m * glm::vec4(p, 1.0f));
    for (glm::vec3& n : piece.normals) n = glm::normalize(linear * n);  // rotation only: exact
    piece.RecomputeBounds();
    piece.regionProperties = {part.colourProperty};
    // Put the piece into sub-mesh `slot`: empty sub-meshes before it keep the slot numbering.
    std::vector<SubMesh> subs(static_cast<std::size_t>(part.slot) + 1);
    // Slot 2 gives three sub-meshes, the first two empty, so Append adds the piece's triangles to
    // sub-mesh 2.
    subs.back() = piece.submeshes.front();
    piece.submeshes = std::move(subs);
    merged.Append(piece);
    // A ninth distinct property ends the loop early; the same test below then reports it.
    if (merged.regionProperties.size() > static_cast<std::size_t>(MeshData::kMaxRegions)) break;
  }
  if (merged.regionProperties.size() > static_cast<std::size_t>(MeshData::kMaxRegions)) {
    result.error = fmt::format("parts: more than {} distinct colour properties", MeshData::kMaxRegions);
    return result;
  }
  if (auto problem = merged.Validate()) {
    result.error = "parts: " + *problem;
    return result;
  }
  result.mesh = std::move(merged);
  return result;
}

}  // namespace engine
