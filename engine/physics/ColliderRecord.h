#pragma once
// Internal to the physics module: everything a PhysicsWorld keeps for one collider, including
// the Bullet shape and collision object it owns. Bullet objects point back at the record
// through their user pointer; the record's address is stable for its whole life.
#include "engine/physics/ColliderDesc.h"
#include "engine/physics/ColliderId.h"
#include "engine/physics/PhysicsHit.h"
#include "engine/physics/PhysicsPose.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <cstdint>
#include <memory>
#include <variant>

namespace engine {

enum class ColliderKind {
  Static,     // placed by its owner's pose; moving it teleports it
  Body,       // dynamic rigid body moved by the simulation
  Character,  // upright capsule moved by sweep and slide
};

struct CharacterState {
  glm::vec3 center{0.0f};          // capsule centre relative to the owner, owner's frame
  float radius = 0.5f;             // world units
  float height = 2.0f;             // total height, caps included
  float minWalkableNormalY = 0;    // cos(slope limit): ground normals with a smaller y are too steep
  float stepOffset = 0.3f;         // tallest ledge climbed
  float skinWidth = 0.01f;         // gap kept to every surface
  bool grounded = false;           // last move ended on walkable ground
  glm::vec3 velocity{0.0f};        // last actual displacement / its delta, units per second
  CharacterCollisions collisions;  // what the last move touched
};

struct ColliderRecord {
  using BulletShape =
      std::variant<std::monostate, btBoxShape, btSphereShape, btCapsuleShape, btScaledBvhTriangleMeshShape>;

  ColliderId id;             // handle handed out for this record
  std::uint64_t serial = 0;  // creation order across the world's life; breaks query ties
  ColliderKind kind = ColliderKind::Static;
  bool trigger = false;                       // overlaps only; never blocks or is blocked
  bool enabled = true;                        // false: out of the Bullet world, invisible to everything
  int layer = 0;                              // [0, 31]
  void* user = nullptr;                       // owner handle echoed in hits and events
  ShapeDesc shape;                            // unscaled description (characters: the capsule)
  PhysicsPose pose;                           // owner pose last set or simulated
  BodyDesc body;                              // used when kind == Body
  CharacterState character;                   // used when kind == Character
  BulletShape bulletShape;                    // the scaled primitive or mesh wrapper; monostate only while unbuilt
  std::unique_ptr<btCollisionObject> object;  // btRigidBody for bodies
  std::uint32_t queryStamp = 0;               // last query that saw this record (per-query de-duplication)
  std::uint32_t queryIndex = 0;               // its slot in that query's scratch list
  bool queryExcluded = false;                 // that query started inside this collider

  static ColliderRecord* Of(const btCollisionObject* object) {
    return static_cast<ColliderRecord*>(object->getUserPointer());
  }

  btRigidBody* RigidBody() const {
    return kind == ColliderKind::Body ? static_cast<btRigidBody*>(object.get()) : nullptr;
  }
  // (Re)builds the Bullet shape from `shape` and `pose.scale` in place, without allocating,
  // and hands it to `object` when that exists.
  btCollisionShape* RebuildShape();
  // World transform of the shape's centre from `pose` (characters stay upright).
  btTransform ShapeTransform() const;
  // Owner pose for a simulated shape transform (inverse of ShapeTransform's offset).
  PhysicsPose PoseFromShapeTransform(const btTransform& transform) const;
  // True when world point `p` lies inside or on the collider's solid; meshes have no inside.
  bool ContainsPoint(const btVector3& p) const;
  // Unit world normal of mesh triangle `triangle` on its front side (meshes only).
  btVector3 WorldFaceNormal(int triangle) const;
};

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace engine
