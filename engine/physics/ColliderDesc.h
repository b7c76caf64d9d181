#pragma once
// Plain descriptions from which a PhysicsWorld creates colliders, rigid bodies and character
// capsules. Dimensions are world units before the owner's scale; angles are degrees.
#include "engine/physics/PhysicsPose.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>

namespace engine {

class TriangleMesh;

// A description field outside its limits: the field, named as in the description (the collider
// components' settings share these names), and why.
struct DescProblem {
  std::string field;
  std::string reason;
};

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 center{0.0f};  // shape centre in the owner's local frame (scaled with it)
  glm::vec3 size{1.0f};    // box: full extents along local x, y, z [Limit: > 0]
  float radius = 0.5f;     // sphere and capsule [Limit: > 0]
  float height = 2.0f;     // capsule: total length along local y, caps included [Limit: >= 2 * radius]
  std::shared_ptr<const TriangleMesh> mesh;  // mesh: shared geometry; static colliders only

  // The first field of this kind of shape outside its limits (and a finite centre), or nullopt.
  // PhysicsWorld refuses such a shape; content loading checks collider settings with this too.
  std::optional<DescProblem> Check() const;
};

// A dynamic rigid body driven by the simulation. Without one a collider is static: it stays
// where its owner's pose puts it and moving it teleports it.
struct BodyDesc {
  float mass = 1.0f;  // kilograms [Limit: > 0]
  bool useGravity = true;
  float linearDamping = 0.0f;    // fraction of linear velocity lost per second [0, 1]
  float angularDamping = 0.05f;  // fraction of angular velocity lost per second [0, 1]
  float friction = 0.5f;         // [Limit: >= 0]
  float restitution = 0.0f;      // bounciness [0, 1]
};

struct ColliderDesc {
  ShapeDesc shape;
  PhysicsPose pose;      // owner's world pose at creation
  bool trigger = false;  // reports overlaps, never blocks anything
  int layer = 0;         // [0, 31]
  void* user = nullptr;  // the owner's handle, handed back in hits and trigger events
  bool hasBody = false;  // true: `body` describes a dynamic rigid body
  BodyDesc body;
};

// An upright capsule moved only by PhysicsWorld::MoveCharacter (sweep and slide). It is a
// collider like the others for queries and triggers; bodies and capsules ignore each other.
struct CharacterDesc {
  PhysicsPose pose;          // owner's world pose; the capsule ignores rotation and scale
  glm::vec3 center{0.0f};    // capsule centre relative to the owner, in the owner's frame
  float radius = 0.5f;       // [Limit: > 0]
  float height = 2.0f;       // total height, caps included [Limit: >= 2 * radius]
  float slopeLimit = 45.0f;  // steepest walkable ground, degrees [0, 90)
  float stepOffset = 0.3f;   // tallest ledge climbed without a slope [Limit: >= 0, < height]
  float skinWidth = 0.01f;   // gap kept to every surface [Limit: > 0]
  int layer = 0;             // [0, 31]
  void* user = nullptr;

  // The first of the capsule's dimensions and limits (not its pose or layer) outside its limits,
  // or nullopt. PhysicsWorld refuses such a capsule; content loading checks character
  // controller settings with this too.
  std::optional<DescProblem> Check() const;
};

}  // namespace engine
