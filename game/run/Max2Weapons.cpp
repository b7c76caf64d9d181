/*
 * Counts pickup events instead of latching a flag: after the first, switches is 1 and Kept() still
 * holds; after the second it is 2 and Kept() turns false.
 */
#include "game/run/Max2Weapons.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/PlayerWeaponManager.h"

void Max2Weapons::ListenToChallenge() {
  challenge_ = PlayerWeaponManager::OnPickedUpWeapon.Connect([this] { OnSwitchWeapon(); });
}

void Max2Weapons::OnSwitchWeapon() { ++switches; }

bool Max2Weapons::Kept() const { return switches <= 1; }

void Max2Weapons::Register(engine::TypeRegistry& registry) {
  registry.Component<Max2Weapons, ChallengeTracker>("Max2Weapons").Field("switches", &Max2Weapons::switches);
}
