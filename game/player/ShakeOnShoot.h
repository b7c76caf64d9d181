#pragma once
// ShakeOnShoot: shakes the level's camera on every shot of its weapon with the strength
// fireRate x multiplier, so slow, heavy guns shake more than quick ones.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class Weapon;

class ShakeOnShoot : public engine::Component {
 public:
  engine::Ref<Weapon> weapon;  // empty: the weapon among this object's parents
  float multiplier = 1.0f;     // strength per second of fire interval

  // Finds the weapon when unset and listens to its OnShoot.
  void OnStart() override;
  // ScreenShake::Shake(weapon.fireRate x multiplier); nothing without a weapon.
  void Shake();

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Connection shots_;
};
