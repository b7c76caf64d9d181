#pragma once
// RigidBody: makes the Collider on the same object a dynamic body, moved by gravity, contacts
// and forces; the object's transform follows the body after every physics step, and setting
// the transform teleports the body. Without an enabled collider on its object it does nothing
// (and says so once). Settings changed after enabling take effect at the collider's Refresh().
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/ColliderDesc.h"

namespace engine {

class Collider;
class TypeRegistry;

class RigidBody : public Component {
 public:
  float mass = 1.0f;  // kilograms [Limit: > 0]
  bool useGravity = true;
  float drag = 0.0f;          // fraction of linear velocity lost per second [0, 1]
  float angularDrag = 0.05f;  // fraction of angular velocity lost per second [0, 1]

  static void Register(TypeRegistry& registry);

  // Units per second. Set before the body exists (inside a spawn), it is applied when it does.
  Vec3 velocity() const;
  void SetVelocity(const Vec3& velocity);
  // Degrees per second about world axes; same rule.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& degreesPerSecond);
  // A force acting through the next physics step only (see PhysicsWorld::AddForce).
  void AddForce(const Vec3& force);
  void AddForceAtPosition(const Vec3& force, const Vec3& point);
  // Explosion push: (normalised(position - origin) + up) * strength for the next step.
  void AddPushFrom(const Vec3& origin, float strength);

  // The body description these settings give.
  BodyDesc Desc() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Collider;
  // The collider simulating this body, or null.
  Collider* Simulated(const char* call) const;
  // Hands velocities set while unsimulated to the new body.
  void ApplyPending();

  Vec3 pendingVelocity_{0.0f};
  Vec3 pendingAngularVelocity_{0.0f};
};

}  // namespace engine
