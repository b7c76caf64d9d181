/*
 * Checks the perk once, at start; a perk gained or lost later does not change the object's state
 * here.
 */
#include "game/economy/EnableOnPowerup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/economy/PowerupManager.h"

void EnableOnPowerup::OnStart() { gameObject().SetActive(PowerupManager::GetPowerupStatus(powerup)); }

void EnableOnPowerup::Register(engine::TypeRegistry& registry) {
  registry.Component<EnableOnPowerup>("EnableOnPowerup").Field("powerup", &EnableOnPowerup::powerup);
}
