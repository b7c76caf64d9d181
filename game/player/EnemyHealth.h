#pragma once
// EnemyHealth: an enemy's health behind a recharging shield. Hits go to the shield while it is
// up; a breaking hit carries its remainder into health. A kill pays the enemy's cash worth,
// leaves a dead body pushed by the killing blow and destroys the enemy.
#include "engine/core/Ref.h"
#include "game/common/Delegates.h"
#include "game/player/Health.h"

namespace engine {
class TypeRegistry;
}

class DeadBody;

class EnemyHealth : public Health {
 public:
  engine::Ref<DeadBody> enemyBodyTemplate;  // optional template spawned in the enemy's place on death
  float curShield = 60.0f;                  // present shield points; the content value is the start (0 = no shield)
  float maxShield = 60.0f;                  // upper bound of the recharge
  float shieldRechargeSpeed = 10.0f;        // shield points regained per second of game time while recharging
  float shieldRechargeDelay = 3.0f;         // seconds of game time after the last hit on the shield before it recharges
  double shieldRechargeTime = 0.0;          // game time after which the shield may recharge; set by hits on it
  int cashWorth = 50;                       // in-run cash paid (through CashManager) when the enemy dies

  ActionDelegate OnHitShield;    // a hit was absorbed entirely by the shield
  ActionDelegate OnBreakShield;  // a hit brought the shield to 0 or below (raised after its remainder hit health)

  // Shield first: restarts the recharge delay and absorbs the hit; a hit that breaks the shield
  // takes its remainder off health as the plain health does. Returns currentHealth afterwards.
  float TakeDamage(Damage damage) override;
  // Pays cashWorth, spawns and pushes the dead body, then dies as the plain health does; a
  // killing blow the player dealt then raises OnEnemyKilled on the player's hub.
  void Die(Damage killingBlow) override;

  // Shield recharge on game time: once now is past shieldRechargeTime, regains
  // shieldRechargeSpeed per second up to maxShield (a shield above maxShield keeps its value).
  void OnUpdate() override;

  static void Register(engine::TypeRegistry& registry);
};
