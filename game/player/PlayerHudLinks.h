#pragma once
// PlayerHudLinks: the HUD's view of the player's health (see HudLinks): the PlayerHealth on the
// player's object. RegisterPlayerTypes installs the one instance.
#include "game/ui/HudLinks.h"

class PlayerHudLinks final : public HudLinks {
 public:
  std::optional<float> HealthFraction(const engine::GameObject& player) override;
  engine::Connection ListenHeal(engine::GameObject& player, std::function<void()> listener) override;
};
