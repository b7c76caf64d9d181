/*
 * Describes a box to physics through Shape and, when it is a static solid, to navigation through
 * AddNavGeometry.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/navigation/NavGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void BoxCollider::Register(TypeRegistry& registry) {
  registry.Component<BoxCollider, Collider>("BoxCollider").Field("size", &BoxCollider::size);
}

void BoxCollider::AddNavGeometry(NavGeometry& geometry) const {
  if (!IsStaticSolid()) return;
  // AddBox gets half extents: a size of (2, 1, 4) is passed as (1, 0.5, 2).
  geometry.AddBox(glm::translate(transform().localToWorld(), center), 0.5f * size);
}

ShapeDesc BoxCollider::Shape() const {
  ShapeDesc shape;
  shape.kind = ShapeKind::Box;
  shape.size = size;
  return shape;
}

}  // namespace engine
