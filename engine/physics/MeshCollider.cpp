/*
 * Supplies shared triangle geometry both as a physics shape and, for static solids, as navigation
 * input.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/navigation/NavGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void MeshCollider::Register(TypeRegistry& registry) {
  registry.Component<MeshCollider, Collider>("MeshCollider").Field("mesh", &MeshCollider::mesh);
}

void MeshCollider::AddNavGeometry(NavGeometry& geometry) const {
  if (!mesh || !IsStaticSolid()) return;
  // The offset is applied before localToWorld, so it is rotated and scaled with the object, as the
  // physics shape's centre is.
  geometry.AddMesh(mesh->Vertices(), mesh->Indices(), glm::translate(transform().localToWorld(), center));
}

ShapeDesc MeshCollider::Shape() const {
  ShapeDesc shape;
  shape.kind = ShapeKind::Mesh;
  shape.mesh = mesh;
  return shape;
}

}  // namespace engine
