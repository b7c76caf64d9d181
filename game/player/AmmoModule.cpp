/*
 * Holds one reserve count that weapons draw from, and passes it to the HUD as it changes or as the
 * module starts or is enabled.
 */
#include "game/player/AmmoModule.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/ui/HudManager.h"

int AmmoModule::TakeAmmo(int amount) {
  int taken = amount;
  // With 5 left, a request for 8 returns 5 and empties the reserve, while a request for -3 takes
  // the other branch and leaves 8.
  if (amount >= 0 && remainingAmmo < amount) {
    taken = remainingAmmo;
    remainingAmmo = 0;
  } else {
    remainingAmmo -= amount;  // a negative amount puts rounds back
  }
  UpdateAmmoHUD();
  return taken;
}

void AmmoModule::SetAmmo(int amount, bool updateCount) {
  remainingAmmo = amount;
  if (updateCount) UpdateAmmoHUD();
}

void AmmoModule::UpdateAmmoHUD() {
  // HUD may still be empty when OnEnable calls this; OnStart takes the instance and calls again.
  if (!HUD) return;
  if (!displayAmmo) HUD->DisableAmmoCount();
  else if (gameObject().activeInHierarchy()) HUD->SetAmmoCount(remainingAmmo);
}

void AmmoModule::UpdateHealthPackAmmo() {
  if (!HUD) HUD = HudManager::HUD;
  if (HUD) HUD->SetHealthPackCount(remainingAmmo);
}

void AmmoModule::OnStart() {
  HUD = HudManager::HUD;
  UpdateAmmoHUD();
}

void AmmoModule::OnEnable() { UpdateAmmoHUD(); }

void AmmoModule::Register(engine::TypeRegistry& registry) {
  registry.Component<AmmoModule>("AmmoModule")
      .Field("ammoType", &AmmoModule::ammoType)
      .Field("displayAmmo", &AmmoModule::displayAmmo)
      .Field("remainingAmmo", &AmmoModule::remainingAmmo)
      .Method("UpdateAmmoHUD", &AmmoModule::UpdateAmmoHUD);
}
