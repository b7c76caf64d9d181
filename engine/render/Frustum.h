#pragma once
// Six clip planes of a view-projection matrix (GL clip space) for culling world boxes.
#include "engine/render/Bounds.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  // False only when the box lies wholly outside one plane (may keep some boxes that are
  // outside near a corner; never drops a visible one).
  bool Intersects(const Bounds& box) const;

 private:
  glm::vec4 planes_[6];
};

}  // namespace engine
