#pragma once
// CharacterController: an upright capsule collider moved only by Move (sweep and slide; see
// PhysicsWorld::MoveCharacter), blocked by static colliders and other capsules, ignoring rigid
// bodies. It is a collider like the others for queries and triggers (isTrigger is ignored).
// Setting the object's transform teleports it; its rotation and scale do not shape it.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsHit.h"

namespace engine {

class CharacterController : public Collider {
 public:
  float radius = 0.5f;       // [Limit: > 0]
  float height = 2.0f;       // total, caps included
  float slopeLimit = 45.0f;  // steepest walkable ground, degrees [0, 90)
  float stepOffset = 0.3f;   // tallest ledge climbed, world units
  float skinWidth = 0.01f;   // gap kept to surfaces [Limit: > 0]

  static void Register(TypeRegistry& registry);

  // Moves by `displacement` (world units) and places the transform where the capsule ended.
  // Velocity becomes the actual displacement / the current delta (the physics step inside
  // physics-step hooks, else the frame's). Logs and does nothing while unbound.
  CharacterCollisions Move(const Vec3& displacement);
  // Whether the last move ended on walkable ground.
  bool isGrounded() const;
  // Last actual displacement / its delta, units per second.
  Vec3 velocity() const;
  // The first capsule setting the physics world would refuse (CharacterDesc::Check), or nullopt.
  std::optional<DescProblem> CheckSettings() const override;

 protected:
  ShapeDesc Shape() const override;
  std::optional<ColliderId> Create(PhysicsWorld& physics, const PhysicsPose& pose) override;

 private:
  // The capsule these settings describe; pose, layer and owner are left to the caller.
  CharacterDesc Desc() const;
};

}  // namespace engine
