#include "game/player/RegisterPlayer.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/AmmoModule.h"
#include "game/player/AmmoType.h"
#include "game/player/Damage.h"
#include "game/player/DamageSource.h"
#include "game/player/DamageType.h"
#include "game/player/DeadBody.h"
#include "game/player/EnemyHealth.h"
#include "game/player/Health.h"
#include "game/player/HitscanGun.h"
#include "game/player/PlayParticlesOnShoot.h"
#include "game/player/PlayReloadSound.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerWeaponAnimations.h"
#include "game/player/ScreenShake.h"
#include "game/player/Shotgun.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponNames.h"

void RegisterPlayerTypes(engine::TypeRegistry& registry) {
  RegisterDamageSource(registry);
  RegisterDamageType(registry);
  Damage::Register(registry);
  Health::Register(registry);
  EnemyHealth::Register(registry);
  PlayerHealth::Register(registry);
  DeadBody::Register(registry);
  ScreenShake::Register(registry);
  RegisterWeaponNames(registry);
  RegisterAmmoType(registry);
  AmmoModule::Register(registry);
  Weapon::Register(registry);
  HitscanGun::Register(registry);
  Shotgun::Register(registry);
  PlayParticlesOnShoot::Register(registry);
  PlayReloadSound::Register(registry);
  PlayerWeaponAnimations::Register(registry);
  registry.AddStaticsReset(&ResetPlayerStatics);
}

void ResetPlayerStatics() { ScreenShake::screenShaker = {}; }
