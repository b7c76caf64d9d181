#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>

namespace engine {

// Gribb–Hartmann extraction: each plane is a sum or difference of the matrix's fourth row
// and one of the others; inside means dot(plane, (p, 1)) >= 0.
Frustum::Frustum(const glm::mat4& m) {
  const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_[0] = r3 + r0;
  planes_[1] = r3 - r0;
  planes_[2] = r3 + r1;
  planes_[3] = r3 - r1;
  planes_[4] = r3 + r2;
  planes_[5] = r3 - r2;
}

bool Frustum::Intersects(const Bounds& box) const {
  if (box.Empty()) return false;
  for (const glm::vec4& p : planes_) {
    const glm::vec3 positive(p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                             p.z >= 0 ? box.max.z : box.min.z);
    if (p.x * positive.x + p.y * positive.y + p.z * positive.z + p.w < 0.0f) return false;
  }
  return true;
}

}  // namespace engine
