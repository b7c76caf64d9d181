/*
 * Passes a weapon's events on as animation triggers and moves its magazine between the weapon and
 * the hand. OnStart subscribes to the weapon and records the magazine's parent and local pose;
 * ClipToHand moves it to the hand, and ClipToRoot uses that record to put it back.
 */
#include "game/player/PlayerWeaponAnimations.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/Weapon.h"

void PlayerWeaponAnimations::OnStart() {
  // A weapon already set is kept; the parents are searched only when there is none.
  if (!weapon) weapon = gameObject().GetComponentInParent<Weapon>();
  if (weapon) {
    putAways_ = weapon->OnPutAway.Connect([this] { ResetAnim(); });
    takeOuts_ = weapon->OnTakeOut.Connect([this] { ResetAnim(); });
    reloads_ = weapon->OnReload.Connect([this] { OnReload(); });
  }
  if (magazine) {
    engine::Log("CLIP");
    // The rest pose must be recorded before ClipToHand first runs, or ClipToRoot would return the
    // magazine to the hand.
    clipRoot_ = magazine->parent();
    originalClipPosition_ = magazine->localPosition();
    originalClipRotation_ = magazine->localRotation();
  }
}

void PlayerWeaponAnimations::OnEnable() {
  // clipRoot_ is empty until OnStart has recorded it, so an earlier enable does nothing. Later
  // ones bring back a magazine left in the hand when the object was disabled in mid-reload.
  if (clipRoot_) ClipToRoot();
}

void PlayerWeaponAnimations::OnReload() {
  if (controller) controller->SetTrigger("Reload");
}

void PlayerWeaponAnimations::ResetAnim() {
  if (controller) controller->SetTrigger("Reset");
}

void PlayerWeaponAnimations::ClipToHand() {
  if (magazine && hand) magazine->SetParent(hand.get(), true);
}

void PlayerWeaponAnimations::ClipToRoot() {
  if (!magazine || !clipRoot_) return;
  magazine->SetParent(clipRoot_.get(), false);
  // Local values are relative to the parent, so they are written after the parent is restored.
  magazine->SetLocalPosition(originalClipPosition_);
  magazine->SetLocalRotation(originalClipRotation_);
}

void PlayerWeaponAnimations::Register(engine::TypeRegistry& registry) {
  registry.Component<PlayerWeaponAnimations>("PlayerWeaponAnimations")
      .Field("weapon", &PlayerWeaponAnimations::weapon)
      .Field("controller", &PlayerWeaponAnimations::controller)
      .Field("magazine", &PlayerWeaponAnimations::magazine)
      .Field("hand", &PlayerWeaponAnimations::hand)
      .Method("OnReload", &PlayerWeaponAnimations::OnReload)
      .Method("ResetAnim", &PlayerWeaponAnimations::ResetAnim)
      .Method("ClipToHand", &PlayerWeaponAnimations::ClipToHand)
      .Method("ClipToRoot", &PlayerWeaponAnimations::ClipToRoot);
}
