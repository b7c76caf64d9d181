#pragma once
// SphereCollider: a sphere centred on `center`; its radius scales with the object's largest
// scale component.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // [Limit: > 0]

  static void Register(TypeRegistry& registry);

 protected:
  ShapeDesc Shape() const override;
};

}  // namespace engine
