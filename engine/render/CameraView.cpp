#include "engine/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

// The world frame is left-handed (z forward); GL eye space is right-handed looking down −z.
// Mirroring z after the inverse pose turns the camera's forward into −z and keeps x right and
// y up, so the conversion happens here and nowhere else.
glm::mat4 CameraView::ViewMatrix() const {
  const glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(rotation));
  const glm::mat4 inversePose = glm::translate(inverseRotation, -position);
  const glm::mat4 mirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  return mirrorZ * inversePose;
}

glm::mat4 CameraView::ProjectionMatrix(float aspect) const {
  const float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
  const float nearPlane = std::max(nearClip, 1e-4f);
  const float farPlane = std::max(farClip, nearPlane * 1.001f);
  return glm::perspective(glm::radians(fov), std::max(aspect, 1e-4f), nearPlane, farPlane);
}

}  // namespace engine
