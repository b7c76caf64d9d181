/*
 * Switches one particle effect on or off in answer to the cash multiplier's change event.
 */
#include "game/player/PlayerMultiplierFX.h"

#include "engine/core/TypeRegistry.h"
#include "game/economy/CashManager.h"

void PlayerMultiplierFX::OnStart() {
  // The current multiplier is not read here, so the effect first reacts at the next change.
  multiplierChanged_ = CashManager::OnMultiplierChange.Connect([this](int m) { OnMultiplierChange(m); });
}

void PlayerMultiplierFX::OnMultiplierChange(int multiplier) {
  engine::ParticleSystem* particles = effect.get();
  if (!particles) return;
  // The match is exact, so a value above the top would stop the effect too.
  if (multiplier == kTopMultiplier) particles->Play();
  else particles->Stop();
}

void PlayerMultiplierFX::Register(engine::TypeRegistry& registry) {
  registry.Component<PlayerMultiplierFX>("PlayerMultiplierFX").Field("effect", &PlayerMultiplierFX::effect);
}
