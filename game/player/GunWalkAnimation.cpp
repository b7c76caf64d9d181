/*
 * Eases the weapon model each physics step towards a pose built from its start pose, a sine bob
 * and a yaw against the look input. Walking and idling advance one shared phase, and the easing
 * softens the change between them. A shot moves the model itself and leaves the desired pose
 * alone, which is why the same easing undoes the kick.
 */
#include "game/player/GunWalkAnimation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/player/PlayerMovement.h"
#include "game/player/Weapon.h"

void GunWalkAnimation::OnStart() {
  engine::GameObject& self = gameObject();
  if (!controller) controller = self.GetComponentInParent<engine::CharacterController>();
  if (!movement) movement = self.GetComponentInParent<PlayerMovement>();
  if (!weapon) weapon = self.GetComponentInParent<Weapon>();
  originalPosition = transform().localPosition();
  originalEuler = transform().localEulerAngles();
  desiredPosition = originalPosition;
  desiredRotation = transform().localRotation();
  if (weapon) shots_ = weapon->OnShoot.Connect([this] { Recoil(); });
}

void GunWalkAnimation::OnFixedStep() {
  const float speed = controller ? glm::length(controller->velocity()) : 0.0f;
  // Here z of the input is the look part; GunRotateOnMove reads x and y of the same vector as
  // walking.
  const float look = movement ? movement->InputDirection().z : 0.0f;
  Step(world().time().deltaTime(), speed, look);
}

void GunWalkAnimation::Step(float dt, float speed, float look) {
  engine::Vec2 amount(0.0f, idleAmount / 10.0f);
  float frequency = idleSpeed;
  // Near this limit a float resolves only about 0.001, which is coarse beside the few hundredths a
  // step adds.
  if (t > kPhaseWrap) t = 0.0f;
  float x = 0.0f;
  if (speed > kWalkingAbove) {
    // The pace follows the walk: at the top speed one phase unit per second. A movement whose
    // top speed is not above 0 (none, or stopped by a heal) keeps the phase where it is.
    const float topSpeed = movement ? movement->speed : 0.0f;
    // At speed 3 with a top speed of 6, a 0.02 s step adds 0.01 to the phase.
    if (topSpeed > 0.0f) t += speed / topSpeed * dt;
    frequency = walkSpeed;
    amount = walkAmount / 10.0f;
    x = std::sin(walkSpeed * t * 0.5f);
  } else {
    // idleSpeed counts twice, here and as the frequency in the sine below: 1.2 gives 1.44 radians
    // per second.
    t += dt * idleSpeed;
  }
  const float y = std::sin(frequency * t);
  desiredPosition = originalPosition + engine::Vec3(x * amount.x, y * amount.y, 0.0f);
  desiredRotation = engine::EulerToQuat(originalEuler + engine::Vec3(0.0f, -look * rotateAmount, 0.0f));
  const float blend = std::min(1.0f, lerpSpeed * dt);
  engine::Transform& self = transform();
  self.SetLocalRotation(engine::Slerp(self.localRotation(), desiredRotation, blend));
  self.SetLocalPosition(engine::Lerp(self.localPosition(), desiredPosition, blend));
}

// The default recoil moves the model by -0.03 in z. Rapid shots accumulate, since each starts from
// the current position.
void GunWalkAnimation::Recoil() { transform().SetLocalPosition(transform().localPosition() + shootRecoil * 0.1f); }

void GunWalkAnimation::Register(engine::TypeRegistry& registry) {
  registry.Component<GunWalkAnimation>("GunWalkAnimation")
      .Field("controller", &GunWalkAnimation::controller)
      .Field("movement", &GunWalkAnimation::movement)
      .Field("weapon", &GunWalkAnimation::weapon)
      .Field("walkSpeed", &GunWalkAnimation::walkSpeed)
      .Field("walkAmount", &GunWalkAnimation::walkAmount)
      .Field("idleSpeed", &GunWalkAnimation::idleSpeed)
      .Field("idleAmount", &GunWalkAnimation::idleAmount)
      .Field("rotateAmount", &GunWalkAnimation::rotateAmount)
      .Field("lerpSpeed", &GunWalkAnimation::lerpSpeed)
      .Field("shootRecoil", &GunWalkAnimation::shootRecoil)
      .Method("Recoil", &GunWalkAnimation::Recoil);
}
