/*
 * Breaks the restriction on the first pistol-dropped event; no code here clears the flag, so later
 * events change nothing and Kept() stays false.
 */
#include "game/run/DontDropPistol.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/PlayerWeaponManager.h"

void DontDropPistol::ListenToChallenge() {
  challenge_ = PlayerWeaponManager::OnDroppedPistol.Connect([this] { OnPistolDropped(); });
}

void DontDropPistol::OnPistolDropped() { dropped = true; }

bool DontDropPistol::Kept() const { return !dropped; }

void DontDropPistol::Register(engine::TypeRegistry& registry) {
  registry.Component<DontDropPistol, ChallengeTracker>("DontDropPistol").Field("dropped", &DontDropPistol::dropped);
}
