#include "engine/physics/ColliderRecord.h"

#include "engine/physics/TriangleMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Shapes never shrink below this, so a zero scale leaves a tiny but valid solid.
constexpr float kMinDimension = 1e-4f;

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

float NonZero(float value) {
  if (std::abs(value) >= kMinDimension) return value;
  return value < 0.0f ? -kMinDimension : kMinDimension;
}

}  // namespace

btCollisionShape* ColliderRecord::RebuildShape() {
  const glm::vec3 s = glm::abs(pose.scale);
  btCollisionShape* built = nullptr;
  if (kind == ColliderKind::Character) {
    const float cylinder = std::max(0.0f, character.height - 2.0f * character.radius);
    built = &bulletShape.emplace<btCapsuleShape>(character.radius, cylinder);
  } else {
    switch (shape.kind) {
      case ShapeKind::Box: {
        const glm::vec3 half = glm::max(0.5f * shape.size * s, glm::vec3(kMinDimension));
        // Bullet shrinks the edge-rounding margin of thin boxes by itself.
        built = &bulletShape.emplace<btBoxShape>(ToBt(half));
        break;
      }
      case ShapeKind::Sphere:
        built = &bulletShape.emplace<btSphereShape>(std::max(kMinDimension, shape.radius * std::max({s.x, s.y, s.z})));
        break;
      case ShapeKind::Capsule: {
        const float radius = std::max(kMinDimension, shape.radius * MaxAbs(s.x, s.z));
        const float cylinder = std::max(0.0f, shape.height * s.y - 2.0f * radius);
        built = &bulletShape.emplace<btCapsuleShape>(radius, cylinder);
        break;
      }
      case ShapeKind::Mesh: {
        // Always the scaled wrapper, even at scale 1: a collider's shape type must never change
        // under the contact algorithms Bullet caches per pair.
        const btVector3 scale(NonZero(pose.scale.x), NonZero(pose.scale.y), NonZero(pose.scale.z));
        built = &bulletShape.emplace<btScaledBvhTriangleMeshShape>(shape.mesh->BulletShape(), scale);
        break;
      }
    }
  }
  if (object) object->setCollisionShape(built);
  return built;
}

btTransform ColliderRecord::ShapeTransform() const {
  if (kind == ColliderKind::Character) {
    return btTransform(btQuaternion::getIdentity(), ToBt(pose.position + pose.rotation * character.center));
  }
  return btTransform(ToBt(pose.rotation), ToBt(pose.position + pose.rotation * (shape.center * pose.scale)));
}

PhysicsPose ColliderRecord::PoseFromShapeTransform(const btTransform& transform) const {
  PhysicsPose result = pose;
  if (kind == ColliderKind::Character) {
    result.position = ToGlm(transform.getOrigin()) - pose.rotation * character.center;
    return result;
  }
  result.rotation = glm::normalize(ToGlm(transform.getRotation()));
  result.position = ToGlm(transform.getOrigin()) - result.rotation * (shape.center * pose.scale);
  return result;
}

bool ColliderRecord::ContainsPoint(const btVector3& p) const {
  const btVector3 local = object->getWorldTransform().invXform(p);
  if (const auto* box = std::get_if<btBoxShape>(&bulletShape)) {
    const btVector3 half = box->getHalfExtentsWithMargin();
    return std::abs(local.x()) <= half.x() && std::abs(local.y()) <= half.y() && std::abs(local.z()) <= half.z();
  }
  if (const auto* sphere = std::get_if<btSphereShape>(&bulletShape)) {
    return local.length2() <= sphere->getRadius() * sphere->getRadius();
  }
  if (const auto* capsule = std::get_if<btCapsuleShape>(&bulletShape)) {
    const btScalar half = capsule->getHalfHeight();
    const btVector3 axis(0, std::clamp(local.y(), -half, half), 0);
    return (local - axis).length2() <= capsule->getRadius() * capsule->getRadius();
  }
  return false;
}

btVector3 ColliderRecord::WorldFaceNormal(int triangle) const {
  glm::vec3 n = shape.mesh->FaceNormal(triangle);
  if (pose.scale != glm::vec3(1.0f)) {
    // Normals map by the inverse scale. A mirroring scale keeps the front on the same side of
    // the surface (as Bullet's scaled ray test does), although the winding flips.
    n = n / glm::vec3(NonZero(pose.scale.x), NonZero(pose.scale.y), NonZero(pose.scale.z));
  }
  btVector3 world = object->getWorldTransform().getBasis() * ToBt(n);
  const btScalar length = world.length();
  return length > btScalar(0) ? world / length : btVector3(0, 1, 0);
}

}  // namespace engine
