#include "engine/physics/BoxCollider.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void BoxCollider::Register(TypeRegistry& registry) {
  registry.Component<BoxCollider, Collider>("BoxCollider").Field("size", &BoxCollider::size);
}

ShapeDesc BoxCollider::Shape() const {
  ShapeDesc shape;
  shape.kind = ShapeKind::Box;
  shape.size = size;
  return shape;
}

}  // namespace engine
