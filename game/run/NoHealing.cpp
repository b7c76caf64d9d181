/*
 * Latches healed on the first heal event whatever fraction it reports, so the health beforehand
 * makes no difference here, unlike in OneThirdHealth.
 */
#include "game/run/NoHealing.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/HealingGun.h"

void NoHealing::ListenToChallenge() { challenge_ = HealingGun::OnHeal.Connect([this](float h) { OnHealed(h); }); }

void NoHealing::OnHealed(float) { healed = true; }

bool NoHealing::Kept() const { return !healed; }

void NoHealing::Register(engine::TypeRegistry& registry) {
  registry.Component<NoHealing, ChallengeTracker>("NoHealing").Field("healed", &NoHealing::healed);
}
