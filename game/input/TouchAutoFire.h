#pragma once
// TouchAutoFire: fires for a touch player while an enemy is under the crosshair. Off unless the
// preference "AutoFire" is 1 (read at the start). At every input-source update it holds the
// custom controller's auto-fire button (element `mappingButtonId`, bound to "Fire" in the map)
// while the player's last sight pass reports an enemy within `crosshairAngle` degrees of the
// view direction; released otherwise, after level clear, and while nobody plays by touch. The
// input freeze still applies (the fire read goes through the player's input source).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class CustomController;
class TypeRegistry;
}  // namespace engine

class PlayerManager;

namespace InputSystem {

class TouchControlsManager;

class TouchAutoFire : public engine::Component {
 public:
  static constexpr const char* kAutoFireKey = "AutoFire";

  // ---- Settings ----
  engine::Ref<TouchControlsManager> manager;  // the HUD's manager (its instance when empty)
  float crosshairAngle = 4.0f;                // degrees either side of the view direction
  int mappingButtonId = 9;                    // the controller's button element written

  // ---- State ----
  bool autoFireOn = false;  // the preference at the start

  // Some enemy of `hub`'s last sight pass lies within crosshairAngle.
  bool EnemyUnderCrosshair(const PlayerManager& hub) const;
  // The button's value now.
  bool Wanted() const;

  void OnStart() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::CustomController* controller_ = nullptr;
  engine::Connection sourceUpdate_;
};

}  // namespace InputSystem
