#pragma once
// GunRotateOnMove: tilts the weapon model with the player's walking input, every physics step:
// it pitches a little while walking forward and rolls while strafing, easing towards the tilt.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class PlayerMovement;

class GunRotateOnMove : public engine::Component {
 public:
  engine::Ref<PlayerMovement> movement;  // empty: the movement among this object's parents
  float walkAngle = 4.0f;                // degrees of roll at full strafe (a quarter of it as pitch forward)
  float lerpSpeed = 8.0f;                // rate (1/s) of easing towards the tilt
  engine::Vec3 originalRotation{0.0f};   // local Euler angles when it starts

  // Finds the movement when unset and remembers the local angles.
  void OnStart() override;
  // Step with the movement's last input (none without a movement).
  void OnFixedStep() override;
  // One step of `dt` seconds with `input` (x strafe, y forward): the local rotation moves towards
  // originalRotation + (forward x walkAngle x 0.25, 0, -strafe x walkAngle) by min(1, lerpSpeed x dt).
  void Step(float dt, const engine::Vec3& input);

  static void Register(engine::TypeRegistry& registry);
};
