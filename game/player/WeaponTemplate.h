#pragma once
// WeaponTemplate: one entry of the weapon catalogue: a weapon kind, the template of the weapon as
// the player holds it and the template of its pickup in the level.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/player/WeaponNames.h"

namespace engine {
class TypeRegistry;
}

class Weapon;

struct WeaponTemplate {
  WeaponNames weapon = WeaponNames::Pistol;      // the kind
  engine::Ref<Weapon> weaponTemplate;            // held by the player (spawned as a child of the weapon manager)
  engine::Ref<engine::GameObject> dropTemplate;  // the pickup in the level; carries a WeaponPickup

  static void Register(engine::TypeRegistry& registry);
};
