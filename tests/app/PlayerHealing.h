#pragma once
// The parts of the shipped player a healing test works with: his health, his weapon manager and
// the healing gun it holds. Any of them is null when the player lacks it.
#include "engine/core/GameObject.h"
#include "game/player/HealingGun.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerWeaponManager.h"

namespace app_testing {

struct PlayerHealing {
  PlayerHealth* health = nullptr;
  PlayerWeaponManager* inventory = nullptr;
  HealingGun* healer = nullptr;
};

inline PlayerHealing FindPlayerHealing(engine::GameObject& player) {
  PlayerHealing found;
  found.health = player.GetComponent<PlayerHealth>();
  found.inventory = player.GetComponentInChildren<PlayerWeaponManager>();
  if (found.inventory) found.healer = dynamic_cast<HealingGun*>(found.inventory->HealingGun.get());
  return found;
}

}  // namespace app_testing
