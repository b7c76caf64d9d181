#include "engine/render/Bounds.h"

#include <glm/common.hpp>

#include <cmath>

namespace engine {

void Bounds::Grow(const glm::vec3& p) {
  min = glm::min(min, p);
  max = glm::max(max, p);
}

bool Bounds::Contains(const glm::vec3& p, float tolerance) const {
  return p.x >= min.x - tolerance && p.y >= min.y - tolerance && p.z >= min.z - tolerance && p.x <= max.x + tolerance &&
         p.y <= max.y + tolerance && p.z <= max.z + tolerance;
}

// Arvo's method: the transformed centre plus the absolute-valued linear part applied to the
// extents gives the tight box of the eight transformed corners without visiting them.
Bounds Bounds::Transformed(const glm::mat4& m) const {
  if (Empty()) return *this;
  const glm::vec3 c = glm::vec3(m * glm::vec4(Centre(), 1.0f));
  const glm::vec3 e = Extents();
  glm::vec3 r(0.0f);
  for (int col = 0; col < 3; ++col) {
    r += glm::abs(glm::vec3(m[col])) * e[col];
  }
  Bounds out;
  out.min = c - r;
  out.max = c + r;
  return out;
}

}  // namespace engine
