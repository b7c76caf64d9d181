/*
 * Latches switchedWeapon on the first pickup event, which makes it stricter than Max2Weapons, a
 * listener to the same event that tolerates one pickup.
 */
#include "game/run/PistolOnly.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/PlayerWeaponManager.h"

void PistolOnly::ListenToChallenge() {
  challenge_ = PlayerWeaponManager::OnPickedUpWeapon.Connect([this] { OnSwitchWeapon(); });
}

void PistolOnly::OnSwitchWeapon() { switchedWeapon = true; }

bool PistolOnly::Kept() const { return !switchedWeapon; }

void PistolOnly::Register(engine::TypeRegistry& registry) {
  registry.Component<PistolOnly, ChallengeTracker>("PistolOnly").Field("switchedWeapon", &PistolOnly::switchedWeapon);
}
