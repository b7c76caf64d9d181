/*
 * Experience gathers in the live component's earnedXP during a run and reaches the saved total
 * only through StoreEarnedXP.
 */
#include "game/economy/XPManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/TypeRegistry.h"
#include "game/common/GamePrefs.h"
#include "game/economy/RewardAdManager.h"

void XPManager::AddXP(int amount) {
  if (!XPSystem) return;
  // The boost is read at the moment of earning, so experience already gained stays doubled after
  // the boost ends.
  const int gained = RewardAdManager::playerRewarded ? AddSaturated(amount, amount) : amount;
  XPSystem->earnedXP = AddSaturated(XPSystem->earnedXP, gained);
}

int XPManager::GetEarnedXP() { return XPSystem ? XPSystem->earnedXP : 0; }

int XPManager::GetStoredXP() { return GamePrefs().GetInt("XP"); }

int XPManager::StoreEarnedXP() {
  // Since earnedXP is kept, each call adds it again: 100 stored and 50 earned give 150, then 200.
  const int total = AddSaturated(GetStoredXP(), GetEarnedXP());
  engine::PrefStore& prefs = GamePrefs();
  prefs.SetInt("XP", total);
  prefs.Save();
  return total;
}

int XPManager::AddSaturated(int a, int b) {
  // Summed in 64 bits because int overflow is undefined; 2147483647 + 1 clamps to 2147483647.
  const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int XPManager::CalculateLevel(int xp, int boundaries) { return boundaries == 0 ? 0 : xp / boundaries; }

void XPManager::OnCreate() {
  XPSystem = this;
  earnedXP = 0;
}

void XPManager::Register(engine::TypeRegistry& registry) { registry.Component<XPManager>("XPManager"); }
