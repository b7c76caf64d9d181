/*
 * Judges each heal by the health fraction sent with the event: 0.30 leaves the flag alone, 0.50
 * sets it, and a later low heal does not clear it.
 */
#include "game/run/OneThirdHealth.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/HealingGun.h"

void OneThirdHealth::ListenToChallenge() {
  challenge_ = HealingGun::OnHeal.Connect([this](float h) { OnHealed(h); });
}

void OneThirdHealth::OnHealed(float h) {
  if (h > kThreshold) healed = true;
}

bool OneThirdHealth::Kept() const { return !healed; }

void OneThirdHealth::Register(engine::TypeRegistry& registry) {
  registry.Component<OneThirdHealth, ChallengeTracker>("OneThirdHealth").Field("healed", &OneThirdHealth::healed);
}
