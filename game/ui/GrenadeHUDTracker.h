#pragma once
// GrenadeHUDTracker: on a live grenade. Every frame while the player (the active object tagged
// "Player") is closer than warningRange, it calls the HUD's ActivateGrenade with the grenade's
// position; without a player or a HUD it does nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class HudManager;

class GrenadeHUDTracker : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;  // found when it starts
  engine::Ref<HudManager> HUD;             // the HUD instance, taken when it starts
  float warningRange = 9.0f;               // world units

  void OnStart() override;
  void OnUpdate() override;

  static void Register(engine::TypeRegistry& registry);
};
