#pragma once
// PlayerDeathAnimation: the camera that replaces the player's view when he dies. From the moment
// it exists it backs away fast and slows down, widens its field of view, and, with a
// post-processing volume, flares the bloom up to a peak and down again while the picture turns
// grey and darkens. Everything runs per physics step.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"

namespace engine {
class TypeRegistry;
}

class PlayerDeathAnimation : public engine::Component {
 public:
  // ---- Settings ----
  engine::Ref<engine::PostProcessVolume> volume;  // optional: supplies the bloom and colour adjustments
  float bloomPeakAmount = 20.0f;                  // bloom intensity the first stage aims for
  engine::Vec2 bloomLerp{1.0f, 1.0f};             // x: rise rate to the peak; y: fall rate (1/s)
  float retractSpeed = 50.0f;                     // units/s the camera backs away; settles towards 0.1
  float lerpAmount = 2.0f;                        // rate (1/s) at which retractSpeed settles
  engine::Ref<engine::Camera> cam;                // the camera whose field of view widens
  // ---- State ----
  int bloomStage = 0;  // 0 rising, 1 falling; -1 without a volume

  // Without a volume the bloom stage is -1.
  void OnStart() override;
  // One step of the animation (see the class comment).
  void OnFixedStep() override;

  static void Register(engine::TypeRegistry& registry);
};
