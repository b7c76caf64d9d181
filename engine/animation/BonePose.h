#pragma once
// The local transform of one bone relative to its parent bone (or to the animated object for
// a root bone): position in the parent's units, rotation, per-axis scale.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct BonePose {
  glm::vec3 position{0.0f};                    // local position, parent units
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // local rotation (w, x, y, z)
  glm::vec3 scale{1.0f};                       // local scale per axis
};

}  // namespace engine
