/*
 * Passes one registry to the Register function of each collider class, the character controller
 * and the rigid body. A further component type needs its own call here, after the Collider call if
 * it names Collider as its base.
 */
#include "engine/physics/RegisterPhysics.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
  Collider::Register(registry);  // the base first: the others name it
  BoxCollider::Register(registry);
  SphereCollider::Register(registry);
  CapsuleCollider::Register(registry);
  MeshCollider::Register(registry);
  CharacterController::Register(registry);
  RigidBody::Register(registry);
}

}  // namespace engine
