#pragma once
// A camera at its object's pose (roll included). Cameras draw in ascending depth; a frame with
// no enabled camera still clears and draws the UI. The main camera is the first camera marked
// isMain that is enabled on an active object (in the order cameras were enabled).
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Settings.h"
#include "engine/render/CameraView.h"

#include <glm/vec2.hpp>

namespace engine {

class TypeRegistry;

class Camera : public Component {
 public:
  static void Register(TypeRegistry& registry);

  // ---- Settings (read every frame, so changes show at the next render) ----
  float fieldOfView = 60.0f;  // vertical degrees, (0, 179]
  float nearClip = 0.1f;      // world units
  float farClip = 500.0f;
  float depth = 0.0f;
  CameraClear clear = CameraClear::Sky;
  Color background{0.0f, 0.0f, 0.0f, 1.0f};
  LayerMask layers = LayerMask::All();
  Vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // normalised: x, y (bottom-left), width, height
  bool isMain = false;

  // The main camera of the current world, or null.
  static Camera* main();
  // This frame's view record.
  CameraView View() const;
  // `point` in pixels of a `screen`-sized frame (origin bottom-left); z is the distance in
  // front of the camera along its forward axis (negative behind it).
  Vec3 ProjectToScreen(const Vec3& point, glm::ivec2 screen) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
