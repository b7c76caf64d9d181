#pragma once
// PowerupManager: which perks are active this round, on the run session's object. The static
// operations answer neutrally without an instance (every perk inactive, round multiplier 1).
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/common/Delegates.h"
#include "game/economy/Powerups.h"

namespace engine {
class TypeRegistry;
}

class PowerupManager : public engine::Component {
 public:
  inline static engine::Ref<PowerupManager> PowerupSystem;  // the instance, set at its creation
  // Raised at every perk activation (the no-perks challenge listens).
  inline static ActionDelegate OnBuyPerk;

  std::array<bool, kPowerupCount> powerupStatus{};  // indexed by Powerups; all false when created
  int investmentBuffer = 0;                         // cash set aside by an Investment purchase
  int roundMultiplier = 1;                          // factor on every perk's base price (content)

  static bool GetPowerupStatus(Powerups powerup);
  static void ActivatePowerup(Powerups powerup);
  static int GetInvestmentBuffer();
  static int GetRoundMultiplier();
  // Every perk inactive again (at each level clear); the investment buffer is kept.
  static void ResetPowerups();

  void OnCreate() override;

  static void Register(engine::TypeRegistry& registry);
};
