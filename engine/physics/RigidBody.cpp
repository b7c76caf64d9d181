/*
 * Turns the collider on the same object into a dynamic body and passes velocity and force calls on
 * to the physics world. Each call looks the collider up afresh through Simulated and reaches
 * physics only while that collider is a body. Until then velocities wait in two pending fields,
 * which ApplyPending hands over once the body exists, while forces are logged and dropped.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

#include <fmt/format.h>

namespace engine {

void RigidBody::Register(TypeRegistry& registry) {
  registry.Component<RigidBody>("RigidBody")
      .Field("mass", &RigidBody::mass)
      .Field("useGravity", &RigidBody::useGravity)
      .Field("drag", &RigidBody::drag)
      .Field("angularDrag", &RigidBody::angularDrag);
}

BodyDesc RigidBody::Desc() const {
  BodyDesc desc;
  desc.mass = mass;
  desc.useGravity = useGravity;
  desc.linearDamping = drag;
  desc.angularDamping = angularDrag;
  return desc;
}

// A bound collider that is not yet a body is refreshed so that it picks up this component. An
// unbound one is left alone, and a missing one is logged because there is nothing to simulate.
void RigidBody::OnEnable() {
  Collider* collider = GetComponent<Collider>();
  if (collider == nullptr) {
    LogError(fmt::format("physics: RigidBody on \"{}\" has no collider to simulate", gameObject().name()));
    return;
  }
  if (collider->bound() && !collider->isBody()) collider->Refresh();
}

void RigidBody::OnDisable() {
  Collider* collider = GetComponent<Collider>();
  if (collider != nullptr && collider->isBody()) collider->Refresh();
}

// A null `call` keeps the lookup silent, for callers that have a fallback; otherwise a failure is
// logged under that name.
Collider* RigidBody::Simulated(const char* call) const {
  Collider* collider = GetComponent<Collider>();
  if (collider != nullptr && collider->isBody()) return collider;
  if (call != nullptr) {
    LogError(fmt::format("physics: RigidBody.{} on \"{}\": the body is not simulated", call, gameObject().name()));
  }
  return nullptr;
}

void RigidBody::ApplyPending() {
  Collider* collider = Simulated(nullptr);
  if (collider == nullptr) return;
  PhysicsWorld& physics = collider->system()->physics();
  // A zero pending value counts as nothing set, so the body's own velocity is left as it is. Both
  // fields are cleared afterwards, so an old value cannot reach a later body.
  if (pendingVelocity_ != Vec3(0.0f)) physics.SetVelocity(collider->handle(), pendingVelocity_);
  if (pendingAngularVelocity_ != Vec3(0.0f)) physics.SetAngularVelocity(collider->handle(), pendingAngularVelocity_);
  pendingVelocity_ = Vec3(0.0f);
  pendingAngularVelocity_ = Vec3(0.0f);
}

Vec3 RigidBody::velocity() const {
  const Collider* collider = Simulated(nullptr);
  return collider ? collider->system()->physics().Velocity(collider->handle()) : pendingVelocity_;
}

void RigidBody::SetVelocity(const Vec3& value) {
  if (const Collider* collider = Simulated(nullptr)) {
    collider->system()->physics().SetVelocity(collider->handle(), value);
  } else {
    pendingVelocity_ = value;
  }
}

Vec3 RigidBody::angularVelocity() const {
  const Collider* collider = Simulated(nullptr);
  return collider ? collider->system()->physics().AngularVelocity(collider->handle()) : pendingAngularVelocity_;
}

// The value stays in degrees per second on both paths; nothing is converted here.
void RigidBody::SetAngularVelocity(const Vec3& degreesPerSecond) {
  if (const Collider* collider = Simulated(nullptr)) {
    collider->system()->physics().SetAngularVelocity(collider->handle(), degreesPerSecond);
  } else {
    pendingAngularVelocity_ = degreesPerSecond;
  }
}

void RigidBody::AddForce(const Vec3& force) {
  if (const Collider* collider = Simulated("AddForce"))
    collider->system()->physics().AddForce(collider->handle(), force);
}

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& point) {
  if (const Collider* collider = Simulated("AddForceAtPosition")) {
    collider->system()->physics().AddForceAtPosition(collider->handle(), force, point);
  }
}

void RigidBody::AddPushFrom(const Vec3& origin, float strength) {
  if (const Collider* collider = Simulated("AddPushFrom")) {
    collider->system()->physics().AddPushFrom(collider->handle(), origin, strength);
  }
}

}  // namespace engine
