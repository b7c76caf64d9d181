#include "game/economy/RegisterEconomy.h"

#include "game/economy/CashManager.h"
#include "game/economy/EnableOnPowerup.h"
#include "game/economy/PowerupManager.h"
#include "game/economy/Powerups.h"
#include "game/economy/XPManager.h"

void RegisterEconomyTypes(engine::TypeRegistry& registry) {
  RegisterPowerups(registry);
  CashManager::Register(registry);
  PowerupManager::Register(registry);
  EnableOnPowerup::Register(registry);
  XPManager::Register(registry);
}
