/*
 * Keeps the perk flags of the current instance behind static functions, so callers need no
 * reference to it. OnCreate sets the instance, and a later one replaces it.
 */
#include "game/economy/PowerupManager.h"

#include "engine/core/TypeRegistry.h"

namespace {
std::size_t Index(Powerups powerup) { return static_cast<std::size_t>(powerup); }
// A negative value turns into a huge index in the unsigned cast, so this one comparison rejects
// both ends.
bool Valid(Powerups powerup) { return Index(powerup) < static_cast<std::size_t>(kPowerupCount); }
}  // namespace

bool PowerupManager::GetPowerupStatus(Powerups powerup) {
  return PowerupSystem && Valid(powerup) && PowerupSystem->powerupStatus[Index(powerup)];
}

void PowerupManager::ActivatePowerup(Powerups powerup) {
  if (!PowerupSystem || !Valid(powerup)) return;
  // Raised before the flag is set, so listeners still read the perk's earlier status.
  OnBuyPerk();
  PowerupSystem->powerupStatus[Index(powerup)] = true;
}

int PowerupManager::GetInvestmentBuffer() { return PowerupSystem ? PowerupSystem->investmentBuffer : 0; }

int PowerupManager::GetRoundMultiplier() { return PowerupSystem ? PowerupSystem->roundMultiplier : 1; }

void PowerupManager::ResetPowerups() {
  if (PowerupSystem) PowerupSystem->powerupStatus.fill(false);
}

void PowerupManager::OnCreate() { PowerupSystem = this; }

void PowerupManager::Register(engine::TypeRegistry& registry) {
  registry.Component<PowerupManager>("PowerupManager").Field("roundMultiplier", &PowerupManager::roundMultiplier);
}
