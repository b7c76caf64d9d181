/*
 * Ties a component's lifetime and transform to a collider in the physics world. Bind creates the
 * collider, notes the transform version and layer it was given, and starts watching the transform;
 * Unbind undoes this. Between them, transform changes queue the collider, PushPose sends what
 * differs from the noted values, and PullPose brings simulated poses back. Each write to the
 * transform notes the new version, so poses that came from physics are not sent back to it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

#include <fmt/format.h>

namespace engine {

void Collider::Register(TypeRegistry& registry) {
  registry.Component<Collider>("Collider").Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

void Collider::OnEnable() { Bind(); }

void Collider::OnDisable() { Unbind(); }

void Collider::Refresh() {
  // Read before Unbind, which clears the binding. A collider that was not bound stays that way, so
  // Refresh does not retry a failed creation.
  const bool live = bound() && enabled() && gameObject().activeInHierarchy() && !destroyPending();
  Unbind();
  if (live) Bind();
}

bool Collider::IsStaticSolid() const {
  if (isTrigger) return false;
  const RigidBody* body = GetComponent<RigidBody>();
  // A disabled RigidBody counts as none, matching the test in Create.
  return body == nullptr || !body->enabled();
}

std::optional<DescProblem> Collider::CheckSettings() const {
  ShapeDesc shape = Shape();
  shape.center = center;
  return shape.Check();
}

PhysicsPose Collider::CurrentPose() const {
  const Transform& t = transform();
  return PhysicsPose{t.position(), t.rotation(), t.lossyScale()};
}

std::optional<ColliderId> Collider::Create(PhysicsWorld& physics, const PhysicsPose& pose) {
  ColliderDesc desc;
  desc.shape = Shape();
  desc.shape.center = center;
  desc.pose = pose;
  desc.trigger = isTrigger;
  desc.layer = gameObject().layer();
  desc.user = this;
  RigidBody* body = GetComponent<RigidBody>();
  if (body != nullptr && body->enabled()) {
    desc.hasBody = true;
    desc.body = body->Desc();
  }
  binding_.body = desc.hasBody;
  return physics.CreateCollider(desc);
}

void Collider::Bind() {
  if (bound()) return;
  PhysicsSystem* system = PhysicsSystem::Of(world());
  if (system == nullptr) {
    LogError(fmt::format("physics: {} on \"{}\" is not simulated: its world has no physics system", typeName(),
                         gameObject().name()));
    return;
  }
  const std::optional<ColliderId> id = Create(system->physics(), CurrentPose());
  if (!id) {
    LogError(fmt::format("physics: {} on \"{}\" could not be created (see the line above)", typeName(),
                         gameObject().name()));
    // Create may already have set the body flag, so a failure has to clear it.
    binding_.Reset();
    return;
  }
  binding_.system = system;
  binding_.id = *id;
  binding_.version = transform().worldVersion();
  binding_.layer = gameObject().layer();
  system->Register(*this);
  transform().AddWatcher(*this);
  if (binding_.body) {
    if (RigidBody* body = GetComponent<RigidBody>()) body->ApplyPending();
  }
}

void Collider::Unbind() {
  if (!bound()) return;
  PhysicsSystem* system = binding_.system;
  // Destroy needs the id and the system, so the binding is reset last.
  transform().RemoveWatcher(*this);
  system->Unregister(*this);
  system->physics().Destroy(binding_.id);
  binding_.Reset();
}

void Collider::PushPose() {
  PhysicsWorld& physics = binding_.system->physics();
  const std::uint64_t version = transform().worldVersion();
  if (version != binding_.version) {
    binding_.version = version;
    physics.SetPose(binding_.id, CurrentPose());
  }
  // Compared apart from the version, so a change of layer alone does not resend the pose and
  // teleport the collider.
  const int layer = gameObject().layer();
  if (layer != binding_.layer) {
    binding_.layer = layer;
    physics.SetLayer(binding_.id, layer);
  }
}

// Unlike Unbind, makes no calls to the system, which is going away.
void Collider::Forget() {
  transform().RemoveWatcher(*this);
  binding_.Reset();
}

void Collider::OnTransformChanged() {
  // While the flag is set, further changes add nothing, so many moves between two syncs queue the
  // collider once.
  if (!bound() || binding_.queued) return;
  binding_.queued = true;
  binding_.system->Queue(*this);
}

void Collider::PullPose() {
  const std::optional<PhysicsPose> pose = binding_.system->physics().Pose(binding_.id);
  // A body at rest leaves its transform (and everything watching its version) alone.
  if (!pose || (pose->position == binding_.pulledPosition && pose->rotation == binding_.pulledRotation &&
                transform().worldVersion() == binding_.version)) {
    return;
  }
  // Also reached when the body is at rest but its transform was changed since the last noted
  // version; the simulated pose then overwrites that change.
  transform().SetPositionAndRotation(pose->position, pose->rotation);
  binding_.version = transform().worldVersion();
  binding_.pulledPosition = pose->position;
  binding_.pulledRotation = pose->rotation;
}

// Writes the position only, so the object keeps its own rotation, which a character capsule does
// not follow.
void Collider::AdoptPhysicsPosition() {
  const std::optional<PhysicsPose> pose = binding_.system->physics().Pose(binding_.id);
  if (!pose) return;
  transform().SetPosition(pose->position);
  binding_.version = transform().worldVersion();
}

}  // namespace engine
