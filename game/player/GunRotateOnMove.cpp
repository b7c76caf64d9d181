/*
 * Turns walking input into a weapon tilt around the rest angles taken at the start. Each physics
 * step rebuilds the target from those fixed angles, so tilts never add up and zero input leads
 * back to rest.
 */
#include "game/player/GunRotateOnMove.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/player/PlayerMovement.h"

void GunRotateOnMove::OnStart() {
  if (!movement) movement = gameObject().GetComponentInParent<PlayerMovement>();
  originalRotation = transform().localEulerAngles();
}

void GunRotateOnMove::OnFixedStep() {
  const engine::Vec3 input = movement ? movement->InputDirection() : engine::Vec3(0.0f);
  Step(world().time().deltaTime(), input);
}

void GunRotateOnMove::Step(float dt, const engine::Vec3& input) {
  const engine::Vec3 tilt(input.y * walkAngle * 0.25f, 0.0f, -input.x * walkAngle);
  const engine::Quat target = engine::EulerToQuat(originalRotation + tilt);
  engine::Transform& t = transform();
  // The cap prevents overshoot: at lerpSpeed 8 a 0.02 s step covers 16% of the remaining turn, and
  // from 0.125 s on it lands on the target.
  t.SetLocalRotation(engine::Slerp(t.localRotation(), target, std::min(1.0f, lerpSpeed * dt)));
}

void GunRotateOnMove::Register(engine::TypeRegistry& registry) {
  registry.Component<GunRotateOnMove>("GunRotateOnMove")
      .Field("movement", &GunRotateOnMove::movement)
      .Field("walkAngle", &GunRotateOnMove::walkAngle)
      .Field("lerpSpeed", &GunRotateOnMove::lerpSpeed);
}
