#pragma once
// Axis-aligned bounding box in world units. An empty box (min > max) contains nothing and
// grows to the first point it is given.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <limits>

namespace engine {

struct Bounds {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{-std::numeric_limits<float>::max()};

  bool Empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  void Grow(const glm::vec3& p);
  bool Contains(const glm::vec3& p, float tolerance = 0.0f) const;
  glm::vec3 Centre() const { return (min + max) * 0.5f; }
  glm::vec3 Extents() const { return (max - min) * 0.5f; }
  // The box that holds this box after the affine transform `m` (empty stays empty).
  Bounds Transformed(const glm::mat4& m) const;
};

}  // namespace engine
