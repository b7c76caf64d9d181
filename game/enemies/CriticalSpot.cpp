/*
 * Tracks enemy bodies by instance identifier while they are in the trigger and steers the idle
 * ones out. Enter adds a body to `ais`, Stay acts only on bodies found there, and Exit drops the
 * entry and clears moveOverride, which WalkOut had set. Membership alone moves nobody: Stay also
 * needs a clear `move` request and a position inside the rectangle.
 */
#include "game/enemies/CriticalSpot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/enemies/AnimatedLocomotion.h"

namespace {

AnimatedLocomotion* EnemyLocomotion(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (!object.CompareTag("Enemy")) return nullptr;
  return object.GetComponent<AnimatedLocomotion>();
}

}  // namespace

bool CriticalSpot::Contains(const engine::Vec3& position) const {
  const engine::Vec3 centre = transform().position();
  return position.x > centre.x - extents.x && position.x < centre.x + extents.x && position.z > centre.z - extents.y &&
         position.z < centre.z + extents.y;
}

void CriticalSpot::OnTriggerEnter(engine::Collider& other) {
  AnimatedLocomotion* locomotion = EnemyLocomotion(other);
  if (!locomotion) return;
  std::erase_if(ais, [](const auto& entry) { return !entry.second; });  // destroyed bodies never exit
  // A body already listed keeps its entry when it enters again.
  ais.try_emplace(other.gameObject().instanceId(), locomotion);
}

void CriticalSpot::OnTriggerStay(engine::Collider& other) {
  const auto found = ais.find(other.gameObject().instanceId());
  if (found == ais.end()) return;
  AnimatedLocomotion* locomotion = found->second.get();
  if (!locomotion || locomotion->move || !Contains(locomotion->transform().position())) return;
  WalkOut(*locomotion);
}

void CriticalSpot::WalkOut(AnimatedLocomotion& locomotion) {
  const engine::Transform& body = locomotion.transform();
  engine::Vec3 heading = locomotion.moveDirection;
  // A heading this short gives no usable angle, so the body's facing picks the side instead.
  if (glm::length(heading) < 0.1f) heading = body.forward();
  engine::Vec3 axis = transform().forward();
  if (engine::Angle(heading, axis) > 90.0f) axis = -axis;
  // Half the rectangle's length along the axis, plus the lead: the walk's goal lies outside.
  const float reach = std::abs(axis.x) * extents.x + std::abs(axis.z) * extents.y + kLead;
  // With the zone at the origin, extents (3, 5) and axis +z, reach is 5 + 2 = 7; a body at (1, 0,
  // -2) gets (-1, 0, 9), forward and back toward the axis line.
  engine::Vec3 push = axis * reach + (transform().position() - body.position());
  // Height is dropped before normalizing, so a height difference can't shorten the horizontal
  // push.
  push.y = 0.0f;
  push = engine::SafeNormalize(push);
  locomotion.moveOverride = true;
  locomotion.Move(engine::Vec4(push, kWalkOutSpeed));
}

void CriticalSpot::OnTriggerExit(engine::Collider& other) {
  AnimatedLocomotion* locomotion = EnemyLocomotion(other);
  if (!locomotion) return;
  locomotion->moveOverride = false;
  ais.erase(other.gameObject().instanceId());
}

void CriticalSpot::Register(engine::TypeRegistry& registry) {
  registry.Component<CriticalSpot>("CriticalSpot").Field("extents", &CriticalSpot::extents);
}
