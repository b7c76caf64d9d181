/*
 * Launches one pooled projectile per shot with a random spread and groups the shots into bursts.
 * Shoot() fires first and counts afterwards, so a shot without a template still advances the
 * burst.
 */
#include "game/player/ProjectileWeapon.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"

void ProjectileWeapon::Shoot() {
  FireProjectile();
  ++currentBurstCount;
  // With burstSize 3 the third shot resets the count; with fireRate 0.1 and burstFireRate 0.5 the
  // next one then waits 0.6 seconds. A burstSize of zero or less ends the burst on every shot.
  if (currentBurstCount >= burstSize) {
    currentBurstCount = 0;
    // The fire control has already set nextShot to now + fireRate.
    nextShot += burstFireRate;
  }
}

void ProjectileWeapon::FireProjectile() {
  if (!projectileTemplate) {
    if (!missingTemplateLogged_) {
      engine::Logf("ProjectileWeapon on {}: no projectileTemplate, so it fires nothing", gameObject().name());
      missingTemplateLogged_ = true;
    }
    return;
  }
  const engine::Transform& origin = Origin();
  engine::Random& random = engine::GlobalRandom();
  // The two offsets are drawn independently, so the spread fills a square around the forward axis,
  // not a circle.
  const float r = random.Range(-coneSize, coneSize);
  const float u = random.Range(-coneSize, coneSize);
  const engine::Vec3 direction = origin.forward() + origin.right() * r + origin.up() * u;
  const engine::Pose pose{origin.position(), origin.rotation()};
  Bullet* projectile = engine::ObjectPool::Get(world()).Spawn(*projectileTemplate, pose);
  // Normalising keeps the launch speed at projectileForce however far the spread tilts the
  // direction. If the pool returns nothing, the sound still plays.
  if (projectile) projectile->Init(damage, engine::SafeNormalize(direction) * projectileForce);
  PlaySound();
}

void ProjectileWeapon::Register(engine::TypeRegistry& registry) {
  registry.Component<ProjectileWeapon, Weapon>("ProjectileWeapon")
      .Field("projectileTemplate", &ProjectileWeapon::projectileTemplate)
      .Field("burstFireRate", &ProjectileWeapon::burstFireRate)
      .Field("burstSize", &ProjectileWeapon::burstSize)
      .Field("currentBurstCount", &ProjectileWeapon::currentBurstCount)
      .Field("coneSize", &ProjectileWeapon::coneSize)
      .Field("projectileForce", &ProjectileWeapon::projectileForce);
}
