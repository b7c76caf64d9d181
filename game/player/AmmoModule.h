#pragma once
// AmmoModule: a weapon's reserve of rounds (or the healing gun's health packs) outside the
// magazine, and its count on the HUD while its weapon is active.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/AmmoType.h"

namespace engine {
class TypeRegistry;
}

class HudManager;

class AmmoModule : public engine::Component {
 public:
  engine::Ref<HudManager> HUD;  // the HUD's static instance, taken when the module starts
  AmmoType ammoType = AmmoType::Light;
  bool displayAmmo = true;  // the reserve is shown on the HUD while this weapon is active
  int remainingAmmo = 0;    // rounds in reserve; the content value is the starting reserve

  // Removes up to `amount` rounds and returns how many went: all that are left when fewer than
  // `amount`, else `amount`. A negative amount puts rounds back and is returned unchanged.
  // Updates the HUD afterwards.
  int TakeAmmo(int amount);
  int AmmoLeft() const { return remainingAmmo; }
  // Sets the reserve; updates the HUD only when `updateCount`.
  void SetAmmo(int amount, bool updateCount);
  // With a HUD: hides its ammunition count when displayAmmo is off, else shows the reserve
  // while this module's object is active.
  void UpdateAmmoHUD();
  // Shows the reserve as the HUD's health-pack count (taking the HUD instance first if needed).
  void UpdateHealthPackAmmo();

  // Takes the HUD instance and updates it.
  void OnStart() override;
  // Updates the HUD.
  void OnEnable() override;

  static void Register(engine::TypeRegistry& registry);
};
