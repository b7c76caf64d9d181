/*
 * Keeps a pickup's round counts and ends its life: the spawn message adjusts the reserve, SetAmmo
 * overwrites both counts, and TakePickup plays the sound and hands the object to the world for
 * destruction.
 */
#include "game/player/WeaponPickup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/economy/PowerupManager.h"
#include "game/ui/SoundFXPlayer.h"

// The -1 that marks a full magazine counts as 0, so -1 in the clip with 30 in reserve gives 30,
// not 29.
int WeaponPickup::TotalAmmo() const { return std::max(ammoInClip, 0) + ammo; }

void WeaponPickup::OnWorldSpawn() {
  worldSpawned = true;
  // Every call doubles the reserve again, so the message must arrive once per pickup.
  if (PowerupManager::GetPowerupStatus(Powerups::ExtraAmmo)) ammo *= 2;
}

void WeaponPickup::TakePickup() {
  // The object outlives the first call until the frame ends; this check keeps a second call from
  // repeating the sound.
  if (gameObject().destroyPending()) return;
  if (takeSound)
    if (SoundFXPlayer* sfx = SoundFXPlayer::SFX.get()) sfx->PlaySound(takeSound);
  world().Destroy(&gameObject());
}

void WeaponPickup::SetAmmo(int clip, int total) {
  ammoInClip = clip;
  ammo = total;
}

void WeaponPickup::SetAmmo(const glm::ivec2& a) {
  engine::Logf("Set ammo ({}, {})", a.x, a.y);
  SetAmmo(a.x, a.y);
}

void WeaponPickup::Register(engine::TypeRegistry& registry) {
  registry.Component<WeaponPickup>("WeaponPickup")
      .Field("weaponType", &WeaponPickup::weaponType)
      .Field("ammo", &WeaponPickup::ammo)
      .Field("ammoInClip", &WeaponPickup::ammoInClip)
      .Field("takeSound", &WeaponPickup::takeSound)
      .Field("nonreloadable", &WeaponPickup::nonreloadable)
      .Field("worldSpawned", &WeaponPickup::worldSpawned)
      .Method("OnWorldSpawn", &WeaponPickup::OnWorldSpawn)
      .Method("TakePickup", &WeaponPickup::TakePickup);
}
