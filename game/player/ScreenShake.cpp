/*
 * Turns one decaying strength into camera roll: callers raise the strength during the frame, and
 * the late update scales smooth noise by it, writes the roll and shrinks the strength.
 */
#include "game/player/ScreenShake.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void ScreenShake::Shake(float amount) {
  if (ScreenShake* shaker = screenShaker.get()) shaker->SetShake(amount);
}

void ScreenShake::SetShake(float amount) {
  // Requests do not add up: 0.5 arriving while 0.8 is left changes nothing.
  if (amount > currentShake) currentShake = amount;
}

void ScreenShake::OnStart() {
  screenShaker = this;
  randomOffset = static_cast<float>(engine::GlobalRandom().Range(0, 200));
}

// Runs as a late update so the roll lands after whatever turned the camera this frame.
void ScreenShake::OnLateUpdate() {
  float roll = 0.0f;
  const engine::Time& time = world().time();
  if (currentShake > kStopBelow) {
    const float noise = engine::PerlinNoise(static_cast<float>(time.time) * shakeSpeed, randomOffset);
    // Noise of 0.5 means level, so the roll can swing both ways: noise 0.8, multiplier 10 and
    // strength 0.5 give 0.3 * 10 * 0.5 = 1.5 degrees.
    roll = (noise - 0.5f) * shakeMultiplier * currentShake;
    // The cap of 1 keeps a long frame from stepping past the end of the blend: 4 * 0.5 s would
    // give a factor of 2.
    currentShake = engine::Lerp(currentShake, 0.0f, std::min(1.0f, shakeLerp * time.deltaTime()));
  } else {
    currentShake = 0.0f;
  }
  if (engine::Transform* camera = cameraToShake.get()) {
    const engine::Vec3 euler = camera->eulerAngles();
    camera->SetEulerAngles(engine::Vec3(euler.x, euler.y, roll));
  }
}

void ScreenShake::Register(engine::TypeRegistry& registry) {
  registry.Component<ScreenShake>("ScreenShake")
      .Field("cameraToShake", &ScreenShake::cameraToShake)
      .Field("shakeMultiplier", &ScreenShake::shakeMultiplier)
      .Field("shakeSpeed", &ScreenShake::shakeSpeed)
      .Field("shakeLerp", &ScreenShake::shakeLerp)
      .Field("currentShake", &ScreenShake::currentShake)
      .Method("SetShake", &ScreenShake::SetShake);
}
