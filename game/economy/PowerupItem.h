#pragma once
// PowerupItem: one perk offer on the round-end screen. Its price is fixed when the screen
// starts (growing with the round); buying hides the offer, activates the perk and tells the
// screen ("OnBuy" up the hierarchy).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/economy/Powerups.h"

namespace engine {
class TypeRegistry;
}

class PowerupItem : public engine::Component {
 public:
  engine::Ref<engine::GameObject> buyButton;  // hidden after a purchase
  engine::Ref<engine::Text> costText;         // shows "$" and the price
  Powerups powerup = Powerups::Investment;
  int cost = 0;              // base price; replaced by the computed price at start
  int inflation = 1500;      // price added per five rounds
  int randomDeviation = 50;  // spread of the random price offset

  void OnStart() override;
  // Bound to the buy button: pays the price if there is enough cash.
  void Buy();

  static void Register(engine::TypeRegistry& registry);
};
