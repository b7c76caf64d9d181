/*
 * Plays the death camera's motion one physics step at a time. OnStart picks the bloom stage from
 * whether a volume is set; each OnFixedStep then pulls the camera back along its own view
 * direction, widens the view, and drives the volume's bloom and colour towards their end values.
 */
#include "game/player/PlayerDeathAnimation.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace {
// The factor is capped at 1, so a long step lands on the target instead of overshooting. From 50
// towards 0.1 at rate 2 with dt 0.02, the factor is 0.04 and the result 48.004.
float Toward(float current, float target, float rate, float dt) {
  return current + (target - current) * std::min(1.0f, rate * dt);
}
}  // namespace

void PlayerDeathAnimation::OnStart() { bloomStage = volume ? 0 : -1; }

void PlayerDeathAnimation::OnFixedStep() {
  const float dt = world().time().fixedDelta;
  engine::Transform& camera = transform();
  camera.SetPosition(camera.position() - camera.forward() * retractSpeed * dt);
  retractSpeed = Toward(retractSpeed, 0.1f, lerpAmount, dt);
  // The cap keeps the angle below 180 degrees, where a perspective projection breaks down.
  if (engine::Camera* view = cam.get()) view->fieldOfView = std::min(view->fieldOfView + 3.0f * dt, 179.0f);
  engine::PostProcessVolume* post = volume.get();
  if (!post || bloomStage < 0) return;
  if (engine::BloomEffect* bloom = post->bloomEffect()) {
    if (bloomStage == 0) {
      bloom->intensity = Toward(bloom->intensity, bloomPeakAmount, bloomLerp.x, dt);
      // The approach slows down near its target, so the fall starts within 5 of the peak: above 15
      // for a peak of 20.
      if (bloom->intensity > bloomPeakAmount - 5.0f) bloomStage = 1;
    } else {
      bloom->intensity = Toward(bloom->intensity, 2.0f, bloomLerp.y, dt);
    }
  }
  if (engine::ColourAdjustmentsEffect* colour = post->colourAdjustmentsEffect()) {
    colour->saturation = Toward(colour->saturation, -100.0f, 5.0f, dt);
    colour->postExposure -= 4.0f * dt;
  }
}

void PlayerDeathAnimation::Register(engine::TypeRegistry& registry) {
  registry.Component<PlayerDeathAnimation>("PlayerDeathAnimation")
      .Field("volume", &PlayerDeathAnimation::volume)
      .Field("bloomPeakAmount", &PlayerDeathAnimation::bloomPeakAmount)
      .Field("bloomLerp", &PlayerDeathAnimation::bloomLerp)
      .Field("retractSpeed", &PlayerDeathAnimation::retractSpeed)
      .Field("lerpAmount", &PlayerDeathAnimation::lerpAmount)
      .Field("cam", &PlayerDeathAnimation::cam);
}
