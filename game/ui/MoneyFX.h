#pragma once
// MoneyFX: the cash pop-up. Every cash gain (CashManager::OnGainScore) shows "+" and the amount,
// springing up from nothing (scale, elastic ease, 1 s) and fading out (1 s of real time); gains
// less than half a second of game time apart show as one growing sum.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeRegistry;
}

class MoneyFX : public engine::Component {
 public:
  static constexpr double kAdditiveSeconds = 0.5;  // gains this close add up
  static constexpr float kShowSeconds = 1.0f;       // the spring and the fade

  engine::Ref<engine::Text> moneyText;  // the pop-up text (content; else the Text on this object)
  double additiveThreshold = 0.0;       // game time until which a new gain adds up
  int additiveBuffer = 0;               // the summed amount shown

  // Makes the text transparent and listens to the cash gains.
  void OnStart() override;
  // One gain of `amount`: the sum or the amount alone, shown anew.
  void ShowGain(int amount);

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Connection gainListener_;
};
