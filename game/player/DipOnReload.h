#pragma once
// DipOnReload: drops the weapon model while its weapon reloads. On every OnReload of the weapon
// among its parents the model's local position goes dipDepth units down its parent's y axis from
// the place it started at; reloadTime whole seconds after the latest reload it is back there.
// The return is a delayed call, so it happens even when the weapon is put away meanwhile.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class Weapon;

class DipOnReload : public engine::Component {
 public:
  int reloadTime = 1;      // whole seconds the model stays down
  float dipDepth = 1.0f;   // units the model drops (content scales it to the model)
  engine::Vec3 localPos{0.0f};  // the model's local position when it starts

  // Remembers the local position and listens to the weapon's OnReload.
  void OnStart() override;
  // Drops the model and schedules the return after reloadTime seconds (replacing a pending one).
  void Dip();
  // Puts the model back at localPos.
  void ReturnToPlace();

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Ref<Weapon> weapon_;
  engine::Connection reloads_;
};
