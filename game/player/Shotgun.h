#pragma once
// Shotgun: a hitscan gun whose shot is one wide sphere sweep against the gun's mask. The nearest
// collider the sweep meets before the first obstacle takes the blast if it carries a damageable
// tag and a receiver; the damage is full up to rangeDistance.x and falls linearly to zero at
// rangeDistance.y, which is also the reach. It damages at most one receiver per shot and pushes
// a killed enemy back and up.
#include "engine/core/MathUtil.h"
#include "game/player/HitscanGun.h"

namespace engine {
class TypeRegistry;
}

class Shotgun : public HitscanGun {
 public:
  float thickness = 0.5f;                   // radius of the sweep, world units
  engine::Vec2 rangeDistance{5.0f, 15.0f};  // (near, far): full damage to near, none from far

  // The damage of a blast whose target is `distance` world units away: damage.amount up to near,
  // falling linearly to 0 at far, never below 0.
  float DamageAt(float distance) const;

  // Fires the tracer along the gun's forward to the end of the sweep; sweeps (`range` and
  // `rayThickness` are not used); deals DamageAt(distance) with a push of
  // dir * damage.pushForce.x + up * damage.pushForce.y. Returns the receiver's descriptor and
  // raises OnHit with it, or returns an all-zero descriptor (no OnHit) when nothing that takes
  // damage was struck first.
  DamageDescriptor FireRaycast(const engine::Vec3& pos, const engine::Vec3& dir, float range, engine::LayerMask mask,
                               float rayThickness) override;

  static void Register(engine::TypeRegistry& registry);
};
