#pragma once
// PistolOnly: the run picks up no weapon, so the player fights with the pistol he starts with
// (PlayerWeaponManager::OnPickedUpWeapon breaks it). Achievement PistolOnly.
#include "engine/core/Event.h"
#include "game/run/ChallengeTracker.h"

namespace engine {
class TypeRegistry;
}

class PistolOnly : public ChallengeTracker {
 public:
  bool switchedWeapon = false;  // a weapon was picked up in this run

  // A weapon was picked up.
  void OnSwitchWeapon();

  static void Register(engine::TypeRegistry& registry);

 protected:
  AchievementNames Achievement() const override { return AchievementNames::PistolOnly; }
  bool Kept() const override;
  void ListenToChallenge() override;

 private:
  engine::Connection challenge_;
};
