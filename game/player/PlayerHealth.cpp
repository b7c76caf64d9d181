/*
 * Adds a camera shake to the base health's hit handling, and ends a death by switching the
 * player's object off.
 */
#include "game/player/PlayerHealth.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/ScreenShake.h"

float PlayerHealth::TakeDamage(Damage damage) {
  ScreenShake::Shake(kHitShake);
  return ApplyToHealth(damage);
}

void PlayerHealth::Die(Damage killingBlow) {
  SpawnDeathSpawn();
  OnDie(killingBlow);
  OnPlayerDead();
  // Cleared only after both events were raised, so listeners of either still hear this death.
  OnDie.Clear();
  OnPlayerDead.Clear();
  gameObject().SetActive(false);
}

void PlayerHealth::Register(engine::TypeRegistry& registry) {
  registry.Component<PlayerHealth, Health>("PlayerHealth");
}
