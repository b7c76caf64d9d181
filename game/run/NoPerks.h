#pragma once
// NoPerks: the run buys no perk (PowerupManager::OnBuyPerk breaks it). Achievement NoPerks.
#include "engine/core/Event.h"
#include "game/run/ChallengeTracker.h"

namespace engine {
class TypeRegistry;
}

class NoPerks : public ChallengeTracker {
 public:
  bool boughtPerk = false;  // a perk was bought in this run

  // A perk was bought.
  void OnBuy();

  static void Register(engine::TypeRegistry& registry);

 protected:
  AchievementNames Achievement() const override { return AchievementNames::NoPerks; }
  bool Kept() const override;
  void ListenToChallenge() override;

 private:
  engine::Connection challenge_;
};
