#include "engine/physics/MeshCollider.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void MeshCollider::Register(TypeRegistry& registry) {
  registry.Component<MeshCollider, Collider>("MeshCollider").Field("mesh", &MeshCollider::mesh);
}

ShapeDesc MeshCollider::Shape() const {
  ShapeDesc shape;
  shape.kind = ShapeKind::Mesh;
  shape.mesh = mesh;
  return shape;
}

}  // namespace engine
