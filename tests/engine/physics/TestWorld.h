/*
 * Fills in collider and character descriptions for physics tests and creates them in a
 * PhysicsWorld. A description helper sets shape, pose, layer and user pointer, and a creating
 * helper then hands it to the world and records a test failure if no id comes back. These helpers
 * keep only the pointer to the name, so the string must outlive its use through the world, as
 * string literals do.
 */
#pragma once
// Small builders for physics tests: colliders named by their user pointer, so expectations
// read as names instead of handles.
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {

inline const char* NameOf(const PhysicsWorld& world, ColliderId id) {
  const void* user = world.Exists(id) ? world.User(id) : nullptr;
  return user != nullptr ? static_cast<const char*>(user) : "<none>";
}

inline ColliderDesc BoxDesc(const char* name, glm::vec3 center, glm::vec3 size, int layer = 0) {
  ColliderDesc desc;
  desc.shape.kind = ShapeKind::Box;
  desc.shape.size = size;
  desc.pose.position = center;
  desc.layer = layer;
  desc.user = const_cast<char*>(name);
  return desc;
}

inline ColliderDesc SphereDesc(const char* name, glm::vec3 center, float radius, int layer = 0) {
  ColliderDesc desc;
  desc.shape.kind = ShapeKind::Sphere;
  desc.shape.radius = radius;
  desc.pose.position = center;
  desc.layer = layer;
  desc.user = const_cast<char*>(name);
  return desc;
}

// A refused description fails the test but does not stop it: the caller goes on with a default
// ColliderId.
inline ColliderId Make(PhysicsWorld& world, const ColliderDesc& desc) {
  const std::optional<ColliderId> id = world.CreateCollider(desc);
  EXPECT_TRUE(id.has_value()) << "could not create " << static_cast<const char*>(desc.user);
  return id.value_or(ColliderId{});
}

inline ColliderId Trigger(PhysicsWorld& world, ColliderDesc desc) {
  desc.trigger = true;
  return Make(world, desc);
}

inline ColliderId Body(PhysicsWorld& world, ColliderDesc desc, float mass = 1.0f, bool gravity = true) {
  desc.hasBody = true;
  desc.body.mass = mass;
  desc.body.useGravity = gravity;
  desc.body.angularDamping = 0.0f;
  return Make(world, desc);
}

inline CharacterDesc CapsuleDesc(const char* name, glm::vec3 position, int layer = 0) {
  CharacterDesc desc;
  desc.pose.position = position;
  // The capsule is 2 high, so a centre at y = 1 puts its lowest point at 1 - 2/2 = 0.
  desc.center = glm::vec3(0, 1, 0);  // feet at the owner's origin
  desc.radius = 0.5f;
  desc.height = 2.0f;
  desc.layer = layer;
  desc.user = const_cast<char*>(name);
  return desc;
}

inline ColliderId Character(PhysicsWorld& world, const CharacterDesc& desc) {
  const std::optional<ColliderId> id = world.CreateCharacter(desc);
  EXPECT_TRUE(id.has_value()) << "could not create " << static_cast<const char*>(desc.user);
  return id.value_or(ColliderId{});
}

// An id without a pose gives the default pose's position, not a failure.
inline glm::vec3 PositionOf(const PhysicsWorld& world, ColliderId id) {
  return world.Pose(id).value_or(PhysicsPose{}).position;
}

constexpr std::uint32_t kAll = ~0u;
constexpr float kStep = 0.02f;

}  // namespace engine::test
