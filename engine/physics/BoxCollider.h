#pragma once
// BoxCollider: a box centred on `center` in the object's frame, scaled with the object. A solid
// one without a rigid body is static level geometry and also describes itself to navigation.
#include "engine/navigation/NavGeometrySource.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider, public NavGeometrySource {
 public:
  Vec3 size{1.0f};  // full extents along local x, y, z [Limit: > 0]

  static void Register(TypeRegistry& registry);
  // Adds the box's twelve triangles in world space, unless it is a trigger or a body.
  void AddNavGeometry(NavGeometry& geometry) const override;

 protected:
  ShapeDesc Shape() const override;
};

}  // namespace engine
