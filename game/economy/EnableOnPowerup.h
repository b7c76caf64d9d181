#pragma once
// EnableOnPowerup: when it starts, its object is active exactly when the perk is active.
#include "engine/core/Component.h"
#include "game/economy/Powerups.h"

namespace engine {
class TypeRegistry;
}

class EnableOnPowerup : public engine::Component {
 public:
  Powerups powerup = Powerups::StartingWeapon;

  void OnStart() override;

  static void Register(engine::TypeRegistry& registry);
};
