/*
 * Edits, joins and checks triangle meshes held as parallel arrays: positions, normals and regions
 * share one vertex index, and triangles refer to it through the sub-meshes' index ranges.
 * ScaleAxes and Append keep these in step and update the bounds, but neither checks its input;
 * Validate does that separately and changes nothing.
 */
#include "engine/render/MeshData.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

void MeshData::RecomputeBounds() {
  bounds = Bounds{};
  for (const glm::vec3& p : positions) bounds.Grow(p);
}

void MeshData::ScaleAxes(const glm::vec3& scale) {
  for (glm::vec3& p : positions) p *= scale;
  // Normals transform by the inverse transpose, which for a scale is the reciprocal scale.
  const glm::vec3 inverse = 1.0f / scale;
  // Scaling x by 2 turns the normal (0.707, 0.707, 0) into (0.354, 0.707, 0), then (0.447, 0.894,
  // 0) at unit length.
  for (glm::vec3& n : normals) n = glm::normalize(n * inverse);
  RecomputeBounds();
}

void MeshData::Append(const MeshData& other) {
  // Taken before the vertices are added: with 24 already here, index 5 of `other` becomes 29.
  const auto base = static_cast<std::uint32_t>(positions.size());
  // Maps region numbers of `other` to numbers here. If this mesh lists "_A", "_B" and `other`
  // lists "_B", "_C", the map is 1, 2 and "_C" is added.
  std::vector<std::uint8_t> regionMap(other.regionProperties.size(), 0);
  for (std::size_t r = 0; r < other.regionProperties.size(); ++r) {
    auto it = std::find(regionProperties.begin(), regionProperties.end(), other.regionProperties[r]);
    if (it == regionProperties.end()) {
      regionProperties.push_back(other.regionProperties[r]);
      // push_back may move the storage, so the iterator is taken again.
      it = regionProperties.end() - 1;
    }
    regionMap[r] = static_cast<std::uint8_t>(it - regionProperties.begin());
  }
  positions.insert(positions.end(), other.positions.begin(), other.positions.end());
  normals.insert(normals.end(), other.normals.begin(), other.normals.end());
  for (std::uint8_t r : other.regions) regions.push_back(r < regionMap.size() ? regionMap[r] : r);
  // Sub-mesh i of `other` is appended to sub-mesh i here; index ranges stay contiguous only
  // when both sides have one sub-mesh, so multi-slot merges rebuild the index list per slot.
  const std::size_t slots = std::max(submeshes.size(), other.submeshes.size());
  std::vector<std::uint32_t> merged;
  std::vector<SubMesh> mergedSubs(slots);
  merged.reserve(indices.size() + other.indices.size());
  // If slot 0 has 36 indices here and 12 in `other`, which also has 6 in slot 1, the ranges become
  // 0+48 and 48+6. Indices outside every sub-mesh are not carried over.
  for (std::size_t s = 0; s < slots; ++s) {
    mergedSubs[s].firstIndex = static_cast<std::uint32_t>(merged.size());
    if (s < submeshes.size()) {
      const SubMesh& sm = submeshes[s];
      merged.insert(merged.end(), indices.begin() + sm.firstIndex, indices.begin() + sm.firstIndex + sm.indexCount);
    }
    if (s < other.submeshes.size()) {
      const SubMesh& sm = other.submeshes[s];
      for (std::uint32_t i = 0; i < sm.indexCount; ++i) merged.push_back(other.indices[sm.firstIndex + i] + base);
    }
    mergedSubs[s].indexCount = static_cast<std::uint32_t>(merged.size()) - mergedSubs[s].firstIndex;
  }
  indices = std::move(merged);
  submeshes = std::move(mergedSubs);
  for (const glm::vec3& p : other.positions) bounds.Grow(p);
}

std::optional<std::string> MeshData::Validate() const {
  std::string errors;
  auto fail = [&errors](const std::string& e) {
    if (!errors.empty()) errors += "; ";
    errors += e;
  };
  const std::size_t n = positions.size();
  if (normals.size() != n) fail(fmt::format("normals: {} for {} positions", normals.size(), n));
  if (regions.size() != n) fail(fmt::format("regions: {} for {} positions", regions.size(), n));
  if (indices.size() % 3 != 0) fail(fmt::format("indices: count {} is not a multiple of 3", indices.size()));
  if (regionProperties.empty() || regionProperties.size() > static_cast<std::size_t>(kMaxRegions))
    fail(fmt::format("regionProperties: {} regions (1 to {} allowed)", regionProperties.size(), kMaxRegions));
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= n) {
      fail(fmt::format("indices/{}: vertex {} out of range ({} vertices)", i, indices[i], n));
      break;
    }
  }
  for (std::size_t i = 0; i < regions.size(); ++i) {
    if (regions[i] >= regionProperties.size()) {
      fail(fmt::format("regions/{}: region {} has no property", i, regions[i]));
      break;
    }
  }
  for (std::size_t i = 0; i < normals.size(); ++i) {
    if (std::abs(glm::length(normals[i]) - 1.0f) > 1e-3f) {
      fail(fmt::format("normals/{}: length {} is not 1", i, glm::length(normals[i])));
      break;
    }
  }
  if (submeshes.empty()) fail("submeshes: none");
  for (std::size_t s = 0; s < submeshes.size(); ++s) {
    const SubMesh& sm = submeshes[s];
    // Widened before adding, so that where size_t has 64 bits two large 32-bit values cannot wrap
    // round to a sum that passes.
    if (sm.firstIndex % 3 != 0 || sm.indexCount % 3 != 0 ||
        static_cast<std::size_t>(sm.firstIndex) + sm.indexCount > indices.size())
      fail(fmt::format("submeshes/{}: range {}+{} is not whole triangles within the indices", s, sm.firstIndex,
                       sm.indexCount));
  }
  // The triangle test reads positions and normals through the indices, so it runs only when the
  // checks above have found nothing.
  if (normals.size() == n && indices.size() % 3 == 0 && errors.empty()) {
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
      const glm::vec3 a = positions[indices[t]], b = positions[indices[t + 1]], c = positions[indices[t + 2]];
      // The length is twice the triangle's area. For (0,0,0), (1,0,0), (0,1,0) the cross product
      // is (0,0,1); three normals of (0,0,1) sum to (0,0,3) and the dot product is 3, while
      // swapping two corners gives -3.
      const glm::vec3 face = glm::cross(b - a, c - a);
      if (glm::length(face) < 1e-12f) {
        fail(fmt::format("indices/{}: triangle {} is degenerate", t, t / 3));
        break;
      }
      const glm::vec3 avg = normals[indices[t]] + normals[indices[t + 1]] + normals[indices[t + 2]];
      if (glm::dot(face, avg) <= 0.0f) {
        fail(fmt::format("indices/{}: triangle {} winds against its normals", t, t / 3));
        break;
      }
    }
  }
  for (const glm::vec3& p : positions) {
    if (!bounds.Contains(p, 1e-4f)) {
      fail("bounds: a vertex lies outside");
      break;
    }
  }
  if (errors.empty()) return std::nullopt;
  return errors;
}

}  // namespace engine
