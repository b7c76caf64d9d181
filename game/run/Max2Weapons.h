#pragma once
// Max2Weapons: the run picks up at most one weapon (a second PlayerWeaponManager::OnPickedUpWeapon
// breaks it). Achievement StickToGuns, also submitted by DontDropPistol on its own.
#include "engine/core/Event.h"
#include "game/run/ChallengeTracker.h"

namespace engine {
class TypeRegistry;
}

class Max2Weapons : public ChallengeTracker {
 public:
  int switches = 0;  // weapons picked up in this run; more than 1 breaks it

  // A weapon was picked up: one more switch.
  void OnSwitchWeapon();

  static void Register(engine::TypeRegistry& registry);

 protected:
  AchievementNames Achievement() const override { return AchievementNames::StickToGuns; }
  bool Kept() const override;
  void ListenToChallenge() override;

 private:
  engine::Connection challenge_;
};
