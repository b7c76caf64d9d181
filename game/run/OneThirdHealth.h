#pragma once
// OneThirdHealth: the run heals only when badly hurt: a heal that begins with the player's
// health above kThreshold of the maximum breaks it (exactly kThreshold keeps it). Achievement
// ThirdHealth.
#include "engine/core/Event.h"
#include "game/run/ChallengeTracker.h"

namespace engine {
class TypeRegistry;
}

class OneThirdHealth : public ChallengeTracker {
 public:
  // The highest fraction of the maximum health a heal may begin at.
  static constexpr float kThreshold = 0.333f;

  bool healed = false;  // a heal began above kThreshold in this run

  // A heal, at `h` of the maximum health before it.
  void OnHealed(float h);

  static void Register(engine::TypeRegistry& registry);

 protected:
  AchievementNames Achievement() const override { return AchievementNames::ThirdHealth; }
  bool Kept() const override;
  void ListenToChallenge() override;

 private:
  engine::Connection challenge_;
};
