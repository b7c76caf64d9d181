/*
 * Latches boughtPerk on the first perk-bought event for Kept() to read at level loads; further
 * purchases leave the result as it is.
 */
#include "game/run/NoPerks.h"

#include "engine/core/TypeRegistry.h"
#include "game/economy/PowerupManager.h"

void NoPerks::ListenToChallenge() { challenge_ = PowerupManager::OnBuyPerk.Connect([this] { OnBuy(); }); }

void NoPerks::OnBuy() { boughtPerk = true; }

bool NoPerks::Kept() const { return !boughtPerk; }

void NoPerks::Register(engine::TypeRegistry& registry) {
  registry.Component<NoPerks, ChallengeTracker>("NoPerks").Field("boughtPerk", &NoPerks::boughtPerk);
}
