/*
 * Reads the hub's input record on each physics step and hands it to one weapon: fire as a state,
 * reload as a call.
 */
#include "game/player/PlayerWeaponInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/PlayerManager.h"
#include "game/player/Weapon.h"

void PlayerWeaponInput::OnStart() { manager = gameObject().GetComponentInParent<PlayerManager>(); }

void PlayerWeaponInput::OnFixedStep() {
  Weapon* driven = weapon.get();
  PlayerManager* hub = manager.get();
  if (!driven || !hub || !driven->isActiveAndEnabled()) return;
  const InputSystem::PlayerInputClass* record = hub->PlayerInputState().get();
  if (!record) return;
  // Written on every step that gets this far, so letting go of the trigger or clearing
  // playerCanShoot also clears the flag.
  driven->shooting = record->Shoot() && playerCanShoot;
  if (record->Reload()) driven->Reload();
}

void PlayerWeaponInput::Register(engine::TypeRegistry& registry) {
  registry.Component<PlayerWeaponInput>("PlayerWeaponInput")
      .Field("weapon", &PlayerWeaponInput::weapon)
      .Field("playerCanShoot", &PlayerWeaponInput::playerCanShoot);
}
