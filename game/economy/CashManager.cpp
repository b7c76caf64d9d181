/*
 * Keeps the round's cash and a kill multiplier that rises with each score and decays over time.
 * OnScore pays cash and experience at the old multiplier and then raises it; OnUpdate lowers it
 * once the hold has passed. Both compare the shown multiplier before and after, so the change
 * event fires only when the rounded value moves.
 */
#include "game/economy/CashManager.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/economy/PowerupManager.h"
#include "game/economy/XPManager.h"

namespace {
constexpr float kMultiplierFloor = 1.4f;
// Lies above the shown cap to give some slack: at a decay of 0.5 per second, falling from 3.3 to
// 2.5, where the shown value drops to 2, takes about 1.6 seconds.
constexpr float kMultiplierCeiling = 3.3f;
constexpr float kShownMultiplierCap = 3.0f;
constexpr double kMultiplierHoldSeconds = 1.0;
}  // namespace

int CashManager::Cash() { return CashSystem ? CashSystem->cash : 0; }

int CashManager::Multiplier() {
  if (!CashSystem) return 1;
  // A raw 1.4 shows as 1, 2.4 as 2, and 3.3 is capped to 3.
  return engine::RoundToInt(std::min(CashSystem->currentMultiplier, kShownMultiplierCap));
}

void CashManager::OnScore(int amount) {
  AddCash(amount);
  const int before = Multiplier();
  XPManager::AddXP(amount * before);
  AddMultiplier();
  if (Multiplier() != before) OnMultiplierChange(Multiplier());
}

void CashManager::AddCash(int amount) {
  // With the perk, 10 becomes 15 and pays 30 at multiplier 2. Only cash gains from it, since
  // OnScore works out experience from its own, unraised amount.
  if (PowerupManager::GetPowerupStatus(Powerups::Multiplier))
    amount = engine::RoundToInt(static_cast<float>(amount) * 1.5f);
  const int multiplier = Multiplier();
  if (!CashSystem) return;
  CashSystem->cash += amount * multiplier;
  OnGainScore(amount * multiplier);
}

void CashManager::AddMultiplier() {
  if (!CashSystem) return;
  CashManager& self = *CashSystem;
  self.currentMultiplier = std::min(self.currentMultiplier + 1.0f, kMultiplierCeiling);
  self.multiplierImmunityStamp = self.world().time().time + kMultiplierHoldSeconds;
}

bool CashManager::TakeCash(int amount) {
  if (!CashSystem || Cash() < amount) return false;
  CashSystem->cash -= amount;
  return true;
}

void CashManager::ResetCash() {
  if (!CashSystem) return;
  if (PowerupManager::GetPowerupStatus(Powerups::Investment)) {
    CashSystem->cash = PowerupManager::GetInvestmentBuffer();
    // Emptied after the payout so the same investment is not paid again next round.
    if (PowerupManager::PowerupSystem) PowerupManager::PowerupSystem->investmentBuffer = 0;
  } else {
    CashSystem->cash = 0;
  }
}

void CashManager::OnCreate() { CashSystem = this; }

void CashManager::OnUpdate() {
  const int before = Multiplier();
  const engine::Time& time = world().time();
  // The lower bound also lifts the initial raw value of 0 to 1.4 at the first decay step.
  if (time.time > multiplierImmunityStamp)
    currentMultiplier = std::max(currentMultiplier - multiplierDecreaseRate * time.deltaTime(), kMultiplierFloor);
  if (Multiplier() != before) OnMultiplierChange(Multiplier());
}

void CashManager::Register(engine::TypeRegistry& registry) {
  registry.Component<CashManager>("CashManager")
      .Field("currentMultiplier", &CashManager::currentMultiplier)
      .Field("multiplierDecreaseRate", &CashManager::multiplierDecreaseRate);
}
