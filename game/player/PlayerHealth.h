#pragma once
// PlayerHealth: the player's health, on the object tagged "Player". Every hit shakes the camera;
// death raises OnDie, then OnPlayerDead, and deactivates the player's object, which is never
// destroyed: the run session sees "exists and inactive" and ends the run.
#include "game/common/Delegates.h"
#include "game/player/Health.h"

namespace engine {
class TypeRegistry;
}

class PlayerHealth : public Health {
 public:
  inline static constexpr float kHitShake = 0.3f;  // camera shake raised by every hit

  ActionDelegate OnPlayerDead;  // once when the player dies, after OnDie; its listeners are dropped afterwards

  // Shakes the camera (at least kHitShake), then applies the hit as the plain health does.
  float TakeDamage(Damage damage) override;
  // Spawns DeathSpawn, raises OnDie then OnPlayerDead, drops both events' listeners and
  // deactivates the player's object at once, whatever dontDestroyOnDie says.
  void Die(Damage killingBlow) override;

  static void Register(engine::TypeRegistry& registry);
};
