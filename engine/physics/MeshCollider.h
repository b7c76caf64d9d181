#pragma once
// MeshCollider: static triangle geometry (usually built from the object's render mesh) placed
// and scaled by the object's transform. Hit from the front side only by rays and sweeps. It can
// be a trigger but never a rigid body; without a mesh it is not created (and says so). A solid
// one describes its triangles to navigation as static level geometry.
#include "engine/navigation/NavGeometrySource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"

#include <memory>

namespace engine {

class MeshCollider : public Collider, public NavGeometrySource {
 public:
  std::shared_ptr<const TriangleMesh> mesh;  // shared geometry asset

  static void Register(TypeRegistry& registry);
  // Adds the mesh's triangles in world space, unless it is a trigger or has no mesh.
  void AddNavGeometry(NavGeometry& geometry) const override;

 protected:
  ShapeDesc Shape() const override;
};

}  // namespace engine
