#pragma once
// BoxCollider: a box centred on `center` in the object's frame, scaled with the object.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vec3 size{1.0f};  // full extents along local x, y, z [Limit: > 0]

  static void Register(TypeRegistry& registry);

 protected:
  ShapeDesc Shape() const override;
};

}  // namespace engine
