/*
 * Carries an input source's values into the player's input record and applies the freeze on the
 * way. OnStart takes the record from the hub; until then, or without a hub, the Write operations
 * do nothing.
 */
#include "game/input/InputMethod.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/PlayerManager.h"

namespace InputSystem {

void InputMethod::OnStart() {
  manager = gameObject().GetComponent<PlayerManager>();
  if (PlayerManager* hub = manager.get()) inputObject_ = hub->PlayerInputState();
}

void InputMethod::WriteMovement(const engine::Vec2& moveIn, float rot) {
  if (!inputObject_) return;
  inputObject_->WriteMovement(frozen ? engine::Vec2(0.0f) : moveIn, rot);
}

void InputMethod::WriteWeapons(bool isShooting, bool isReloading, bool isSwitching, bool isSwapping) {
  if (!inputObject_) return;
  if (frozen) {
    // Shoot is a held state, so it is cleared here; with a plain return, fire held as the freeze
    // began would stay true in the record throughout.
    inputObject_->SetShoot(false);
    return;
  }
  inputObject_->SetShoot(isShooting);
  inputObject_->SetReload(isReloading);
  inputObject_->SetSwitch(isSwitching);
  inputObject_->SetSwap(isSwapping);
}

void InputMethod::WriteInteraction(bool heal, bool) {
  if (inputObject_ && !frozen) inputObject_->SetHeal(heal);
}

void InputMethod::Register(engine::TypeRegistry& registry) {
  registry.Component<InputMethod>("InputMethod")
      .Field("frozen", &InputMethod::frozen)
      .Method("SetFreezeInput", &InputMethod::SetFreezeInput);
}

}  // namespace InputSystem
