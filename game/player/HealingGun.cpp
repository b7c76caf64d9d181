/*
 * Runs a heal as a routine that ends through Shoot, whether it completes or is broken off. The
 * pack is taken and the health added only after both waits, so a break during them costs nothing.
 * switchedBack is cleared when a heal begins and set on the way back, which limits the switch to
 * one per heal.
 */
#include "game/player/HealingGun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/economy/PowerupManager.h"
#include "game/player/Health.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerWeaponManager.h"
#include "game/player/PutAwayAnimations.h"
#include "game/player/ScreenShake.h"
#include "game/ui/SoundFXPlayer.h"

void HealingGun::OnCreate() {
  Weapon::OnCreate();
  if (!movement) movement = gameObject().GetComponentInParent<PlayerMovement>();
}

void HealingGun::OnStart() {
  hp = gameObject().GetComponentInParent<Health>();
  if (Health* health = hp.get())
    damageListener_ = health->OnDamage.Connect([this](const Damage& dmg) { OnDamage(dmg); });
  // The perk is read once, here: 34 becomes 68, and a later change of its status does not alter
  // this gun.
  if (PowerupManager::GetPowerupStatus(Powerups::StrongHealthPacks)) healAmount *= 2.0f;
  takeOutListener_ = OnTakeOut.Connect([this] { TakingOut(); });
}

void HealingGun::OnDisable() { RestoreSpeed(); }

void HealingGun::OnDestroyed() {
  // The listener captures this gun while the health sits on it or a parent and may outlive it, so
  // the connection must end here.
  damageListener_.Disconnect();
  takeOutListener_.Disconnect();
  Weapon::OnDestroyed();
}

void HealingGun::RestoreSpeed() {
  if (PlayerMovement* walker = movement.get()) walker->speed = originalPlayerSpeed;
}

void HealingGun::TakingOut() {
  gunLocked = true;
  switchedBack = false;
}

engine::Routine HealingGun::TakeOutSequence() {
  gunLocked = true;
  switchedBack = false;
  if (PutAwayAnimations* swing = putAwayAnimations.get()) swing->ResetPosition();
  if (PlayerMovement* walker = movement.get(); walker && !PowerupManager::GetPowerupStatus(Powerups::MobileHealthPacks))
    walker->speed = moveSpeed;
  if (engine::Animator* animator = anim.get()) animator->SetTrigger("Play");
  // This also reaches TakingOut, which sets the same two flags to the same values again.
  OnTakeOut();
  co_await engine::WaitSeconds{takeOutTime};
  isReady = true;
  co_await engine::WaitSeconds{healTime};
  RestoreSpeed();
  TakeAmmo(1);
  if (Health* health = gameObject().GetComponentInParent<Health>()) {
    // Raised before AddHealth so that listeners see the old state: at 40 of 100 they get 0.4, then
    // health becomes 74. A maximum of 0 reports 0 instead of dividing by it.
    OnHeal(health->maxHealth > 0.0f ? health->currentHealth / health->maxHealth : 0.0f);
    health->AddHealth(healAmount);
  }
  if (SoundFXPlayer* sfx = SoundFXPlayer::SFX.get(); sfx && healSound) sfx->PlaySound(healSound);
  // Must stay last: Shoot stops all of the gun's routines, this one included.
  Shoot();
}

void HealingGun::Shoot() {
  RestoreSpeed();
  engine::Log("BREAK FROM HEAL");
  if (!switchedBack) {
    StopAllRoutines();
    // Set before SwitchWeapon, so a Shoot called during the switch cannot start a second one.
    switchedBack = true;
    if (PlayerWeaponManager* owner = manager.get()) owner->SwitchWeapon(owner->GetCurrentWeapon(), this);
  }
  gunLocked = false;
}

void HealingGun::OnDamage(const Damage&) {
  if (!switchedBack) Shoot();
  if (gameObject().activeInHierarchy()) ScreenShake::Shake(kHealHitShake);
}

void HealingGun::Register(engine::TypeRegistry& registry) {
  registry.Component<HealingGun, Weapon>("HealingGun")
      .Field("movement", &HealingGun::movement)
      .Field("anim", &HealingGun::anim)
      .Field("putAwayAnimations", &HealingGun::putAwayAnimations)
      .Field("healAmount", &HealingGun::healAmount)
      .Field("healTime", &HealingGun::healTime)
      .Field("moveSpeed", &HealingGun::moveSpeed)
      .Field("originalPlayerSpeed", &HealingGun::originalPlayerSpeed)
      .Field("healSound", &HealingGun::healSound);
}
