#pragma once
// PlayerWeaponInput: on each player weapon's scene object, passes the input record's fire and
// reload requests to its weapon every physics step while the weapon is active.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class PlayerManager;
class Weapon;

class PlayerWeaponInput : public engine::Component {
 public:
  engine::Ref<Weapon> weapon;          // setting: the weapon this component drives
  bool playerCanShoot = true;          // setting: when false the weapon never receives the fire request
  engine::Ref<PlayerManager> manager;  // the hub among the parents, found when starting

  void OnStart() override;
  // Without a record nothing; else the weapon's trigger = fire held and playerCanShoot, and a
  // reload request calls its Reload().
  void OnFixedStep() override;

  static void Register(engine::TypeRegistry& registry);
};
