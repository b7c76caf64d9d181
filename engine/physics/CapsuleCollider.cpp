/*
 * Registers the capsule's fields and copies its unscaled radius and total height into the
 * ShapeDesc that describes it to physics.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void CapsuleCollider::Register(TypeRegistry& registry) {
  registry.Component<CapsuleCollider, Collider>("CapsuleCollider")
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height);
}

ShapeDesc CapsuleCollider::Shape() const {
  ShapeDesc shape;
  shape.kind = ShapeKind::Capsule;
  shape.radius = radius;
  shape.height = height;
  return shape;
}

}  // namespace engine
