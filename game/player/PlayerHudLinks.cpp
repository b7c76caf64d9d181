/*
 * Looks up the PlayerHealth on the given object at each call, so no health pointer is kept between
 * calls.
 */
#include "game/player/PlayerHudLinks.h"

#include "engine/core/GameObject.h"
#include "game/player/PlayerHealth.h"

std::optional<float> PlayerHudLinks::HealthFraction(const engine::GameObject& player) {
  const PlayerHealth* health = player.GetComponent<PlayerHealth>();
  if (!health) return std::nullopt;
  // A maximum of 0 or below gives 0 instead of a division by zero; 30 of 120 gives 0.25.
  return health->maxHealth > 0.0f ? health->currentHealth / health->maxHealth : 0.0f;
}

engine::Connection PlayerHudLinks::ListenHeal(engine::GameObject& player, std::function<void()> listener) {
  PlayerHealth* health = player.GetComponent<PlayerHealth>();
  if (!health) return {};
  return health->OnHeal.Connect(std::move(listener));
}
