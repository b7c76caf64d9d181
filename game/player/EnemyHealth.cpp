/*
 * Splits each hit between shield and health, refills the shield over game time and settles what a
 * death brings. TakeDamage sets the time that OnUpdate waits for, and Die adds the cash, the body
 * and the player's kill notice around the plain death.
 */
#include "game/player/EnemyHealth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/economy/CashManager.h"
#include "game/player/DeadBody.h"
#include "game/player/PlayerManager.h"

float EnemyHealth::TakeDamage(Damage damage) {
  // A dead enemy waiting for its end-of-frame destruction has nothing left to shield.
  if (!alive() || curShield <= 0.0f) return ApplyToHealth(damage);

  // Hits taken with the shield already down have returned above, so they do not postpone the
  // recharge.
  shieldRechargeTime = world().time().time + shieldRechargeDelay;
  curShield -= damage.amount;
  if (curShield > 0.0f) {
    OnHitShield();
    return currentHealth;
  }
  // The shield broke: only the part it did not absorb reaches health (0 for an exact match).
  Damage remainder = damage;
  // A hit of 50 on a shield of 20 leaves curShield at -30, so 30 goes on to health; the shield is
  // set to 0 only after this has been read.
  remainder.amount = std::fabs(curShield);
  ApplyToHealth(remainder);
  curShield = 0.0f;
  OnBreakShield();
  return currentHealth;
}

void EnemyHealth::Die(Damage killingBlow) {
  CashManager::OnScore(cashWorth);
  if (enemyBodyTemplate) {
    const engine::Transform& self = transform();
    if (DeadBody* body = world().Spawn(*enemyBodyTemplate, engine::Pose{self.position(), self.rotation()}))
      body->Push(killingBlow.pushForce);
  }
  Health::Die(killingBlow);
  // Cash and body come with a death from either source, the kill notice only with the player's
  // blow.
  if (killingBlow.source != DamageSource::Player) return;
  if (engine::GameObject* player = world().FindWithTag("Player"))
    if (PlayerManager* hub = player->GetComponent<PlayerManager>()) hub->OnEnemyKilled();
}

void EnemyHealth::OnUpdate() {
  if (!alive()) return;
  const engine::Time& time = world().time();
  // The bound stops an overshoot: at 58 of 60, regaining 10 per second for 0.5 s gives 60, not 63.
  if (time.time > shieldRechargeTime && curShield < maxShield)
    curShield = std::min(curShield + shieldRechargeSpeed * time.deltaTime(), maxShield);
}

void EnemyHealth::Register(engine::TypeRegistry& registry) {
  registry.Component<EnemyHealth, Health>("EnemyHealth")
      .Field("enemyBodyTemplate", &EnemyHealth::enemyBodyTemplate)
      .Field("curShield", &EnemyHealth::curShield)
      .Field("maxShield", &EnemyHealth::maxShield)
      .Field("shieldRechargeSpeed", &EnemyHealth::shieldRechargeSpeed)
      .Field("shieldRechargeDelay", &EnemyHealth::shieldRechargeDelay)
      .Field("cashWorth", &EnemyHealth::cashWorth);
}
