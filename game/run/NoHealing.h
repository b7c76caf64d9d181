#pragma once
// NoHealing: the run never heals (any HealingGun::OnHeal breaks it). Achievement NoHeal.
#include "engine/core/Event.h"
#include "game/run/ChallengeTracker.h"

namespace engine {
class TypeRegistry;
}

class NoHealing : public ChallengeTracker {
 public:
  bool healed = false;  // a health pack was used in this run

  // A heal, at `h` of the maximum health before it.
  void OnHealed(float h);

  static void Register(engine::TypeRegistry& registry);

 protected:
  AchievementNames Achievement() const override { return AchievementNames::NoHeal; }
  bool Kept() const override;
  void ListenToChallenge() override;

 private:
  engine::Connection challenge_;
};
