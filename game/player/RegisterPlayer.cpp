/*
 * Connects the player module to the engine: its types go into the type registry, its HUD links are
 * installed, and its content loaders and checks are added. It also gives the registry a function
 * that empties the module's static state. That state is shared by all instances of its classes, so
 * it would otherwise outlast the objects that filled it.
 */
#include "game/player/RegisterPlayer.h"

#include "engine/content/ContentFormats.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/ActivateOnHealthpack.h"
#include "game/player/AmmoDrop.h"
#include "game/player/AmmoModule.h"
#include "game/player/AmmoType.h"
#include "game/player/Bullet.h"
#include "game/player/Damage.h"
#include "game/player/DamageSource.h"
#include "game/player/DamageType.h"
#include "game/player/DeadBody.h"
#include "game/player/DipOnReload.h"
#include "game/player/EnemyHealth.h"
#include "game/player/Explosion.h"
#include "game/player/GunRotateOnMove.h"
#include "game/player/GunWalkAnimation.h"
#include "game/player/HealingGun.h"
#include "game/player/Health.h"
#include "game/player/HealthPack.h"
#include "game/player/HealthpackActivator.h"
#include "game/player/HitscanGun.h"
#include "game/player/InventoryContentChecks.h"
#include "game/player/PlayParticlesOnShoot.h"
#include "game/player/PlayReloadSound.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerHudLinks.h"
#include "game/player/PlacePlayer.h"
#include "game/player/PlayerDeathAnimation.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerMultiplierFX.h"
#include "game/player/PlayerWeaponDirectory.h"
#include "game/player/GunPainting.h"
#include "game/player/SkinSwitcher.h"
#include "game/player/WeaponSkinDirectory.h"
#include "game/player/WeaponSkinLoader.h"
#include "game/player/PlayerWeaponInput.h"
#include "game/player/PlayerWeaponLoader.h"
#include "game/player/PlayerWeaponManager.h"
#include "game/player/PlayerWeaponAnimations.h"
#include "game/player/ProjectileWeapon.h"
#include "game/player/PutAwayAnimations.h"
#include "game/player/ScreenShake.h"
#include "game/player/ShakeOnShoot.h"
#include "game/player/Shotgun.h"
#include "game/player/SpawnableWeapon.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponNames.h"
#include "game/player/WeaponPickup.h"
#include "game/player/WeaponSpawner.h"
#include "game/player/WeaponTemplate.h"

// A new player type needs its Register call here as well as its include. Types that others build
// on come earlier in the list, so add new ones after the types they use.
void RegisterPlayerTypes(engine::TypeRegistry& registry) {
  RegisterDamageSource(registry);
  RegisterDamageType(registry);
  Damage::Register(registry);
  Health::Register(registry);
  EnemyHealth::Register(registry);
  PlayerHealth::Register(registry);
  DeadBody::Register(registry);
  ScreenShake::Register(registry);
  // The weapon kinds are registered ahead of the types that store one, such as the directory's
  // entries.
  RegisterWeaponNames(registry);
  RegisterAmmoType(registry);
  AmmoModule::Register(registry);
  // Weapon precedes ProjectileWeapon, which names it as its base when it registers.
  Weapon::Register(registry);
  HitscanGun::Register(registry);
  Shotgun::Register(registry);
  ProjectileWeapon::Register(registry);
  Bullet::Register(registry);
  Explosion::Register(registry);
  PlayParticlesOnShoot::Register(registry);
  PlayReloadSound::Register(registry);
  PlayerWeaponAnimations::Register(registry);
  PlayerManager::Register(registry);
  PlayerMovement::Register(registry);
  PlayerMultiplierFX::Register(registry);
  PlacePlayer::Register(registry);
  PlayerDeathAnimation::Register(registry);
  WeaponPickup::Register(registry);
  // The directory's only field is a list of WeaponTemplate, so the element type is registered just
  // before it.
  WeaponTemplate::Register(registry);
  PlayerWeaponDirectory::Register(registry);
  PlayerWeaponLoader::Register(registry);
  PlayerWeaponManager::Register(registry);
  PlayerWeaponInput::Register(registry);
  SpawnableWeapon::Register(registry);
  WeaponSpawner::Register(registry);
  AmmoDrop::Register(registry);
  HealingGun::Register(registry);
  PutAwayAnimations::Register(registry);
  GunWalkAnimation::Register(registry);
  GunRotateOnMove::Register(registry);
  DipOnReload::Register(registry);
  ShakeOnShoot::Register(registry);
  HealthPack::Register(registry);
  HealthpackActivator::Register(registry);
  ActivateOnHealthpack::Register(registry);
  WeaponSkinDirectory::Register(registry);
  WeaponSkinLoader::Register(registry);
  GunPainting::Register(registry);
  SkinSwitcher::Register(registry);
  // Only the function's address is handed over here; nothing is reset by this call.
  registry.AddStaticsReset(&ResetPlayerStatics);
  // The player module is the one that sees the player's health the HUD shows.
  static PlayerHudLinks hudLinks;
  // hudLinks is a function-local static, so it stays alive after this function returns, and a
  // repeated call installs the same object.
  HudLinks::Install(hudLinks);
}

// A new static event, reference or table in the player classes needs a line here, or its contents
// carry over past a reset.
void ResetPlayerStatics() {
  ScreenShake::screenShaker = {};
  // PlayerWeaponManager connects a listener that captures its own this pointer, so listeners must
  // not remain once their objects are gone.
  PlayerManager::OnNearPickup.Clear();
  PlayerWeaponManager::OnPickedUpWeapon.Clear();
  HealingGun::OnHeal.Clear();
  PlayerWeaponManager::OnDroppedPistol.Clear();
  // Until another loader is created, GetWeapon then returns entries with empty templates, so swaps
  // are refused and drops spawn nothing.
  PlayerWeaponLoader::WeaponSet.clear();
}

// The inventory checks receive both the loaders and the checks, while the skin directory adds only
// a loader. This is separate from type registration and needs the content formats, not the type
// registry.
void RegisterPlayerContent(const engine::ContentFormats& formats) {
  InventoryContentChecks::Install(formats.loaders, formats.checks);
  WeaponSkinDirectory::RegisterLoader(formats.loaders);
}
