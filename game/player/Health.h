#pragma once
// Health: anything that can be damaged (force fields, props; base of the enemy and player
// health). Passive: it changes only through TakeDamage and AddHealth, and everything else reacts
// to its events. There is no damage multiplier: a hit's amount is taken off unchanged.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/common/Delegates.h"
#include "game/player/Damage.h"
#include "game/player/IDamagable.h"

namespace engine {
class TypeRegistry;
}

class Health : public engine::Component, public IDamagable {
 public:
  float maxHealth = 100.0f;                    // upper bound for healing
  float currentHealth = 100.0f;                // present health; the content value is the start (not reset at start)
  engine::Ref<engine::GameObject> DeathSpawn;  // optional template spawned at this object's pose on death
  bool dontDestroyOnDie = false;               // a dead object stays in the scene

  DamageDelegate OnDamage;  // after a hit that left the object alive, with that hit
  DamageDelegate OnDie;     // once, with the killing blow; its listeners are dropped afterwards
  ActionDelegate OnHeal;    // after every AddHealth, also when nothing was gained

  // Takes damage.amount off health; the hit that brings it to 0 or below runs Die (no OnDamage
  // for the killing blow), a hit that leaves it alive raises OnDamage, a hit on an already dead
  // object raises nothing. Returns currentHealth afterwards.
  float TakeDamage(Damage damage) override;
  // Heals by `amount`, never above maxHealth, then raises OnHeal. Returns currentHealth afterwards.
  float AddHealth(float amount);
  // Death: spawns DeathSpawn, raises OnDie once, then destroys the object (end of frame) unless
  // dontDestroyOnDie. Called by TakeDamage.
  virtual void Die(Damage killingBlow);

  // True while currentHealth is above 0.
  bool alive() const { return currentHealth > 0.0f; }

  static void Register(engine::TypeRegistry& registry);

 protected:
  // The plain health step of a hit shared by the subclasses: subtract, then Die or OnDamage.
  float ApplyToHealth(const Damage& damage);
  // Spawns a copy of DeathSpawn at this object's world pose, when it is set.
  void SpawnDeathSpawn();
};
