#pragma once
// The world pose of a collider's owner: the collider's shape is placed relative to it
// (shape centre in the owner's local frame, dimensions multiplied by the scale).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct PhysicsPose {
  glm::vec3 position{0.0f};                         // world units
  glm::quat rotation = glm::identity<glm::quat>();  // world rotation, unit length
  glm::vec3 scale{1.0f};                            // lossy world scale of the owner
};

}  // namespace engine
