#pragma once
// CashManager: the run's cash and kill multiplier, on the run session's object. Every other part
// goes through the static operations, which answer neutrally without an instance (cash 0,
// multiplier 1, payments refused).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/common/Delegates.h"

namespace engine {
class TypeRegistry;
}

class CashManager : public engine::Component {
 public:
  inline static engine::Ref<CashManager> CashSystem;  // the instance, set at its creation
  // Raised with the new shown multiplier whenever it changes (HUD multiplier badge and effects).
  inline static IntegerDelegate OnMultiplierChange;
  // Raised with the cash gained at every gain (HUD cash pop-up).
  inline static IntegerDelegate OnGainScore;

  int cash = 0;                          // this round's cash
  float currentMultiplier = 0.0f;        // raw kill multiplier, 1.4 to 3.3 once running
  float multiplierDecreaseRate = 0.5f;   // decay of the raw multiplier per second (content)
  double multiplierImmunityStamp = 0.0;  // game time until which the multiplier holds

  // This round's cash; 0 without an instance.
  static int Cash();
  // The shown multiplier: the raw value capped at 3, rounded half to even; 1 without an instance.
  static int Multiplier();
  // Pays one kill of cash worth `amount`: cash, experience (at the multiplier before this kill),
  // then a higher multiplier.
  static void OnScore(int amount);
  // Adds `amount` (x 1.5 with the Multiplier perk) times the shown multiplier to cash.
  static void AddCash(int amount);
  // Raises the raw multiplier by 1 (at most 3.3) and holds it for 1 second.
  static void AddMultiplier();
  // Pays `amount` when there is an instance with at least that much cash.
  static bool TakeCash(int amount);
  // Start-of-round cash: the invested amount with the Investment perk, else 0.
  static void ResetCash();

  void OnCreate() override;
  void OnUpdate() override;

  static void Register(engine::TypeRegistry& registry);
};
