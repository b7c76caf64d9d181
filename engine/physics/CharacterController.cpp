/*
 * Puts an upright capsule into the physics world and moves it on request instead of by simulation.
 * Desc gathers the settings for both CheckSettings and Create, so the values checked are the ones
 * the capsule is built from. Move passes the displacement to the physics world and then brings the
 * transform along. The movement calls depend on the binding that Collider makes; without it they
 * return empty, false or zero results.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

#include <fmt/format.h>

namespace engine {

void CharacterController::Register(TypeRegistry& registry) {
  registry.Component<CharacterController, Collider>("CharacterController")
      .Field("radius", &CharacterController::radius)
      .Field("height", &CharacterController::height)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("skinWidth", &CharacterController::skinWidth);
}

ShapeDesc CharacterController::Shape() const {
  ShapeDesc shape;
  shape.kind = ShapeKind::Capsule;
  shape.radius = radius;
  shape.height = height;
  return shape;
}

CharacterDesc CharacterController::Desc() const {
  CharacterDesc desc;
  desc.center = center;
  desc.radius = radius;
  desc.height = height;
  desc.slopeLimit = slopeLimit;
  desc.stepOffset = stepOffset;
  desc.skinWidth = skinWidth;
  return desc;
}

std::optional<DescProblem> CharacterController::CheckSettings() const { return Desc().Check(); }

std::optional<ColliderId> CharacterController::Create(PhysicsWorld& physics, const PhysicsPose& pose) {
  CharacterDesc desc = Desc();
  desc.pose = pose;
  desc.layer = gameObject().layer();
  // Stored as a Collider pointer, the same type the base Create stores, because a void pointer
  // must be cast back to the type it came from.
  desc.user = static_cast<Collider*>(this);
  return physics.CreateCharacter(desc);
}

CharacterCollisions CharacterController::Move(const Vec3& displacement) {
  if (!bound()) {
    LogError(fmt::format("physics: CharacterController.Move on \"{}\": the controller is not simulated",
                         gameObject().name()));
    return {};
  }
  const CharacterCollisions collisions =
      system()->physics().MoveCharacter(handle(), displacement, world().time().deltaTime());
  // Also records the new transform version, so the next sync does not push this move back as a
  // teleport.
  AdoptPhysicsPosition();
  return collisions;
}

bool CharacterController::isGrounded() const { return bound() && system()->physics().IsGrounded(handle()); }

Vec3 CharacterController::velocity() const {
  return bound() ? system()->physics().CharacterVelocity(handle()) : Vec3(0.0f);
}

}  // namespace engine
