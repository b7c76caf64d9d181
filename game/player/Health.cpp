#include "game/player/Health.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

float Health::TakeDamage(Damage damage) { return ApplyToHealth(damage); }

float Health::ApplyToHealth(const Damage& damage) {
  const bool wasAlive = alive();
  currentHealth -= damage.amount;
  // Only the hit that brings health to 0 runs the death: a second hit in the same frame (shotgun
  // pellets, an explosion after a bullet) before the end-of-frame destruction must not pay the
  // kill or spawn the body again. Such a hit is still subtracted and raises nothing.
  if (!alive()) {
    if (wasAlive) Die(damage);
  } else {
    OnDamage(damage);
  }
  return currentHealth;
}

float Health::AddHealth(float amount) {
  currentHealth = std::min(maxHealth, currentHealth + amount);
  OnHeal();
  return currentHealth;
}

void Health::SpawnDeathSpawn() {
  if (!DeathSpawn) return;
  const engine::Transform& self = transform();
  world().Spawn(*DeathSpawn, engine::Pose{self.position(), self.rotation()});
}

void Health::Die(Damage killingBlow) {
  SpawnDeathSpawn();
  OnDie(killingBlow);
  OnDie.Clear();
  if (!dontDestroyOnDie) world().Destroy(&gameObject());
}

void Health::Register(engine::TypeRegistry& registry) {
  registry.Component<Health>("Health")
      .Field("maxHealth", &Health::maxHealth)
      .Field("currentHealth", &Health::currentHealth)
      .Field("DeathSpawn", &Health::DeathSpawn)
      .Field("dontDestroyOnDie", &Health::dontDestroyOnDie);
}
