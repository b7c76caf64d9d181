#pragma once
// AmmoDrop: a box of rounds on a trigger in the level. The player collects it by walking into it:
// the rounds go to the player hub's inventory (the weapon manager moves them on into a carried
// weapon of that kind) and the drop goes away.
#include "engine/core/Component.h"
#include "game/player/AmmoType.h"

namespace engine {
class TypeRegistry;
}

class AmmoDrop : public engine::Component {
 public:
  AmmoType ammoType = AmmoType::Light;
  int ammoAmount = 0;

  // A collider tagged "Player" whose object has a PlayerManager takes the rounds, once; then the
  // drop is destroyed.
  void OnTriggerEnter(engine::Collider& other) override;

  static void Register(engine::TypeRegistry& registry);
};
