#pragma once
// PlayerMultiplierFX: a particle effect on the player that runs while the cash multiplier is at
// its top (3): it plays when the multiplier becomes 3 and stops (live particles fade out) on any
// other value.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class TypeRegistry;
}

class PlayerMultiplierFX : public engine::Component {
 public:
  static constexpr int kTopMultiplier = 3;

  engine::Ref<engine::ParticleSystem> effect;  // setting; none: nothing shows

  // Listens to the cash manager's multiplier changes.
  void OnStart() override;
  // Plays the effect at kTopMultiplier, stops it otherwise.
  void OnMultiplierChange(int multiplier);

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Connection multiplierChanged_;
};
