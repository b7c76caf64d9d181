/*
 * Collects experience during a run and adds it to the saved total. AddXP applies RewardAdManager's
 * flag at the moment of each award, so experience earned before a boost is not doubled afterwards.
 */
#include "game/economy/XPManager.h"

#include "engine/core/TypeRegistry.h"
#include "game/common/GamePrefs.h"
#include "game/economy/RewardAdManager.h"

void XPManager::AddXP(int amount) {
  if (!XPSystem) return;
  XPSystem->earnedXP += RewardAdManager::playerRewarded ? amount * 2 : amount;
}

int XPManager::GetEarnedXP() { return XPSystem ? XPSystem->earnedXP : 0; }

int XPManager::GetStoredXP() { return GamePrefs().GetInt("XP"); }

int XPManager::StoreEarnedXP() {
  const int total = GetStoredXP() + GetEarnedXP();
  engine::PrefStore& prefs = GamePrefs();
  prefs.SetInt("XP", total);
  prefs.Save();
  return total;
}

// Integer division drops the remainder, so 250000 XP at 104000 gives 2. No cap is applied here:
// 520000 gives 5.
int XPManager::CalculateLevel(int xp, int boundaries) { return boundaries == 0 ? 0 : xp / boundaries; }

void XPManager::OnCreate() {
  XPSystem = this;
  earnedXP = 0;
}

void XPManager::Register(engine::TypeRegistry& registry) { registry.Component<XPManager>("XPManager"); }
