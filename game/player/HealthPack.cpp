/*
 * Gives the player health packs while he touches the pickup and has at most one left. Because
 * contact is tested continuously and not just on entry, a pickup refused at two packs can still be
 * taken once he has used one.
 */
#include "game/player/HealthPack.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/player/AmmoModule.h"
#include "game/player/HealingGun.h"
#include "game/player/PlayerWeaponManager.h"
#include "game/ui/SoundFXPlayer.h"

int HealthPack::PacksAfterPickup(int packs) {
  if (packs > 1) return packs;
  return packs == 1 ? kPacksFromOne : kPacksFromNone;
}

void HealthPack::OnTriggerStay(engine::Collider& other) {
  // The destruction requested below is deferred, so without the pending test a further contact
  // could use the same pickup twice.
  if (gameObject().destroyPending() || other.gameObject().tag() != "Player") return;
  if (!healingGun) {
    const PlayerWeaponManager* inventory = other.gameObject().GetComponentInChildren<PlayerWeaponManager>(true);
    if (inventory) healingGun = dynamic_cast<HealingGun*>(inventory->HealingGun.get());
  }
  // The gun found is kept for later contacts; without a gun or its ammunition the pickup stays in
  // place.
  HealingGun* gun = healingGun.get();
  if (!gun || !gun->ammunition) return;
  const int packs = gun->ammunition->AmmoLeft();
  if (packs > 1) return;
  // The weapon manager shows the new count on its next physics step.
  gun->ammunition->SetAmmo(PacksAfterPickup(packs), false);
  if (takeSound)
    if (SoundFXPlayer* sfx = SoundFXPlayer::SFX.get()) sfx->PlaySound(takeSound);
  world().Destroy(&gameObject());
}

void HealthPack::Register(engine::TypeRegistry& registry) {
  registry.Component<HealthPack>("HealthPack").Field("takeSound", &HealthPack::takeSound);
}
