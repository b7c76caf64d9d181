#pragma once
// What one camera sees this frame: a pose in the world frame (x right, y up, z forward), a
// vertical field of view, clip planes, a depth (cameras draw in ascending depth, later ones
// over earlier ones), how it clears and which layers it draws.
#include "engine/render/Colour.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace engine {

enum class CameraClear {
  Sky,          // the environment's sky gradient, and depth
  SolidColour,  // `clearColour`, and depth
  DepthOnly,    // keeps what earlier cameras drew (a weapon camera over the world camera)
  Nothing,
};

struct CameraView {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // maps +z (forward) to the view direction
  float fieldOfView = 60.0f;                   // vertical, degrees, (0, 179]
  float nearClip = 0.1f;                       // world units, > 0
  float farClip = 500.0f;                      // world units, > nearClip
  float depth = 0.0f;                          // drawing order; equal depths keep submission order
  CameraClear clear = CameraClear::Sky;
  Colour clearColour{0.0f, 0.0f, 0.0f, 1.0f};
  std::uint32_t layers = 0xFFFFFFFFu;          // bit i draws layer i
  glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // normalised x, y (bottom-left), width, height
  std::uint32_t id = 0;                        // caller's handle, reported back in visibility results

  glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
  glm::vec3 Up() const { return rotation * glm::vec3(0, 1, 0); }
  glm::vec3 Right() const { return rotation * glm::vec3(1, 0, 0); }
  // GL eye space (right-handed, looking down −z) from the world frame.
  glm::mat4 ViewMatrix() const;
  // GL clip space for a viewport of `aspect` = width / height.
  glm::mat4 ProjectionMatrix(float aspect) const;
};

}  // namespace engine
