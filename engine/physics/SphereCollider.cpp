/*
 * Describes the collider as a sphere with its radius as set, and registers it with Collider as its
 * base type.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void SphereCollider::Register(TypeRegistry& registry) {
  registry.Component<SphereCollider, Collider>("SphereCollider").Field("radius", &SphereCollider::radius);
}

ShapeDesc SphereCollider::Shape() const {
  ShapeDesc shape;
  shape.kind = ShapeKind::Sphere;
  shape.radius = radius;
  return shape;
}

}  // namespace engine
