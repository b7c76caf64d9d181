#pragma once
// ProjectileWeapon: a weapon that fires travelling projectiles (Bullet) from the object pool, in
// bursts: shots within a burst are fireRate apart, and the last shot of a burst adds
// burstFireRate to the wait before the next one. Each shot leaves the firing origin along its
// forward axis tilted by a random spread of up to coneSize sideways and upwards per unit forward,
// at projectileForce world units per second. It has no magazine: it fires while the trigger is
// held and it is ready.
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"
#include "game/player/Bullet.h"
#include "game/player/Weapon.h"

namespace engine {
class TypeRegistry;
}

class ProjectileWeapon : public Weapon {
 public:
  // ---- Settings ----
  engine::Ref<Bullet> projectileTemplate;  // what is fired
  float burstFireRate = 0.0f;              // extra pause after the last shot of a burst, seconds
  int burstSize = 1;                       // shots per burst [Limit: >= 1; less counts as 1]
  float coneSize = 0.0f;                   // spread per unit forward, sideways and upwards [Limit: >= 0]
  float projectileForce = 20.0f;           // launch speed, world units per second

  // ---- State ----
  int currentBurstCount = 0;  // shots fired in the current burst

  // Spawns one projectile from the pool at the firing origin and arms it with the weapon's damage
  // along the spread direction, then plays the firing sound. Without a projectile template it
  // fires nothing (logged once).
  void FireProjectile();

  static void Register(engine::TypeRegistry& registry);

 protected:
  // FireProjectile, then counts the shot into the burst; the burst's last shot delays the next.
  void Shoot() override;

 private:
  bool missingTemplateLogged_ = false;
};
