/*
 * Swings a weapon model between its normal and holstered angles. The weapon's events choose the
 * direction and snap the model to the starting pose; the physics step then blends towards the
 * target. A take-out ends through a timed reset, while a put-away keeps blending until the next
 * take-out.
 */
#include "game/player/PutAwayAnimations.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/player/Weapon.h"

namespace {
// Normalised linear blend, taking the shorter way round.
engine::Quat Nlerp(const engine::Quat& from, const engine::Quat& to, float t) {
  // A quaternion and its negative are the same rotation; a negative dot product means the blend
  // would go the long way round, so the target is flipped.
  const engine::Quat target = glm::dot(from, to) < 0.0f ? -to : to;
  return glm::normalize(from * (1.0f - t) + target * t);
}
}  // namespace

void PutAwayAnimations::OnCreate() {
  // Read before any swing has turned the model, so the pose set in the content becomes the normal
  // one.
  normalRotation = transform().localEulerAngles();
  normalRot = engine::EulerToQuat(normalRotation);
  awayRot = engine::EulerToQuat(awayRotation);
  if (Weapon* owner = weapon.get()) {
    takeOuts_ = owner->OnTakeOut.Connect([this] { OnTakeOutGun(); });
    putAways_ = owner->OnPutAway.Connect([this] { OnPutAwayGun(); });
  }
}

void PutAwayAnimations::OnDestroyed() {
  takeOuts_.Disconnect();
  putAways_.Disconnect();
}

void PutAwayAnimations::OnTakeOutGun() {
  state = kTakingOut;
  transform().SetLocalEulerAngles(awayRotation);
  // A take-out raised again before the first one's reset restarts the wait.
  CancelInvoke("ResetPosition");
  Invoke("ResetPosition", putAwayTime);
}

void PutAwayAnimations::OnPutAwayGun() {
  // A reset still pending from a take-out would snap the model back to normal in the middle of the
  // put-away.
  CancelInvoke("ResetPosition");
  transform().SetLocalEulerAngles(normalRotation);
  state = kPuttingAway;
}

void PutAwayAnimations::ResetPosition() {
  transform().SetLocalEulerAngles(normalRotation);
  state = kAtRest;
}

void PutAwayAnimations::OnFixedStep() {
  if (state == kAtRest) return;
  // The cap prevents overshooting the target. At speed 0.1 and a step of 0.02 s, each step covers
  // 0.002 of the remaining way.
  const float t = std::min(1.0f, putAwaySpeed * world().time().fixedDelta);
  engine::Transform& model = transform();
  model.SetLocalRotation(Nlerp(model.localRotation(), state == kTakingOut ? normalRot : awayRot, t));
}

void PutAwayAnimations::Register(engine::TypeRegistry& registry) {
  registry.Component<PutAwayAnimations>("PutAwayAnimations")
      .Field("weapon", &PutAwayAnimations::weapon)
      .Field("awayRotation", &PutAwayAnimations::awayRotation)
      .Field("putAwaySpeed", &PutAwayAnimations::putAwaySpeed)
      .Field("putAwayTime", &PutAwayAnimations::putAwayTime)
      .Method("ResetPosition", &PutAwayAnimations::ResetPosition);
}
