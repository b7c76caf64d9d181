/*
 * Turns a weapon's OnShoot event into a request to the camera shake.
 */
#include "game/player/ShakeOnShoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/ScreenShake.h"
#include "game/player/Weapon.h"

void ShakeOnShoot::OnStart() {
  if (!weapon) weapon = gameObject().GetComponentInParent<Weapon>();
  // Connected once at start, so a weapon assigned later is not listened to.
  if (weapon) shots_ = weapon->OnShoot.Connect([this] { Shake(); });
}

void ShakeOnShoot::Shake() {
  // An interval of 0.5 s with multiplier 2 asks for strength 1.
  if (const Weapon* gun = weapon.get()) ScreenShake::Shake(gun->fireRate * multiplier);
}

void ShakeOnShoot::Register(engine::TypeRegistry& registry) {
  registry.Component<ShakeOnShoot>("ShakeOnShoot")
      .Field("weapon", &ShakeOnShoot::weapon)
      .Field("multiplier", &ShakeOnShoot::multiplier);
}
