#pragma once
// Bullet: a travelling projectile taken from the object pool. Armed by Init, it flies in a
// straight line at constant velocity (moved every physics step, its rotation kept, so its forward
// axis stays the aim direction), probes a short ray ahead along that axis every frame, and ends
// at the first collider of `mask` the probe meets: that collider takes `damage` when it carries
// `damagingTag` and a damage receiver, and `deathTemplate` is left at the contact point (from the
// pool) unless the collider is the player's. A projectile that meets nothing ends after `timeout`
// seconds, leaving `deathTemplate` (a plain spawn) where it is. Either way it goes back to the pool.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"
#include "game/player/Damage.h"

namespace engine {
class TypeRegistry;
}

class Bullet : public engine::Component {
 public:
  // ---- Settings ----
  engine::Ref<engine::GameObject> deathTemplate;  // optional: left behind on impact (not on the player) and at the end of its life
  std::string damagingTag;                        // tag of the colliders this projectile damages
  float timeout = 5.0f;                           // life, seconds of scaled time from Init
  float rayRange = 3.5f;                          // probe length ahead of the projectile, world units
  engine::LayerMask mask;                         // layers the probe meets

  // ---- State (set by Init) ----
  Damage damage;          // what a hit deals; its pushForce is always zero
  engine::Vec3 vel{0.0f};  // world units per second

  // Arms a projectile just taken from the pool: damage = `dmg` with no push, vel = `force`
  // (world units per second), and its life restarts (a pending Timeout is cancelled and a new
  // one scheduled after `timeout` seconds).
  void Init(Damage dmg, engine::Vec3 force);
  // Life over: leaves a plain copy of deathTemplate at the projectile's pose, then Kill().
  void Timeout();
  // Ends the projectile: cancels the pending Timeout and gives it back to the object pool.
  void Kill();

  // Moves the projectile by vel x the step's duration, in world space.
  void OnFixedStep() override;
  // The impact test (see the class comment).
  void OnUpdate() override;

  static void Register(engine::TypeRegistry& registry);
};
