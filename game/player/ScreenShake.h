#pragma once
// ScreenShake: the level's camera shake. Rolls the camera about its viewing axis with noise
// whose strength decays; any code raises it through the static Shake, which does nothing
// without a started instance.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class TypeRegistry;
}

class ScreenShake : public engine::Component {
 public:
  inline static engine::Ref<ScreenShake> screenShaker;  // the instance, registered when it starts

  inline static constexpr float kStopBelow = 0.13f;  // a weaker shake stops at once and the roll returns to 0

  engine::Ref<engine::Transform> cameraToShake;  // the camera's transform (content)
  float shakeMultiplier = 10.0f;                 // degrees of roll at strength 1 and full noise swing (content)
  float shakeSpeed = 20.0f;                      // noise frequency: noise units per second of game time (content)
  float shakeLerp = 4.0f;                        // decay rate per second towards 0 (content)
  float currentShake = 0.0f;                     // present strength
  float randomOffset = 0.0f;                     // whole number 0-199 drawn at start, so shakers follow different noise

  // Raises the instance's shake to at least `amount`; nothing without an instance.
  static void Shake(float amount);
  // Raises this shaker's shake to at least `amount`.
  void SetShake(float amount);

  void OnStart() override;
  // After the frame's camera moves: rolls the camera by noise x strength and decays the strength.
  void OnLateUpdate() override;

  static void Register(engine::TypeRegistry& registry);
};
