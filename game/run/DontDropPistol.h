#pragma once
// DontDropPistol: the run never gives the pistol away in a swap (PlayerWeaponManager::OnDroppedPistol
// breaks it). Achievement StickToGuns, also submitted by Max2Weapons on its own.
#include "engine/core/Event.h"
#include "game/run/ChallengeTracker.h"

namespace engine {
class TypeRegistry;
}

class DontDropPistol : public ChallengeTracker {
 public:
  bool dropped = false;  // the pistol was given away in this run

  // The pistol was given away.
  void OnPistolDropped();

  static void Register(engine::TypeRegistry& registry);

 protected:
  AchievementNames Achievement() const override { return AchievementNames::StickToGuns; }
  bool Kept() const override;
  void ListenToChallenge() override;

 private:
  engine::Connection challenge_;
};
