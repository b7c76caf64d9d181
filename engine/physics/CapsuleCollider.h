#pragma once
// CapsuleCollider: a capsule along the object's local y axis, centred on `center`. The radius
// scales with the larger of the x and z scales, the height with the y scale.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;  // [Limit: > 0]
  float height = 2.0f;  // total, caps included; below 2 * radius it is a sphere

  static void Register(TypeRegistry& registry);

 protected:
  ShapeDesc Shape() const override;
};

}  // namespace engine
