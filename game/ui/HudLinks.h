#pragma once
// HudLinks: what the HUD reads of the player's health, which lives in a module above the HUD's.
// The player module installs the one real set when it registers its types (RegisterPlayerTypes);
// until then the HUD sees no health (the health display and the heal flash stay still).
#include <functional>
#include <optional>

#include "engine/core/Event.h"

namespace engine {
class GameObject;
}

class HudLinks {
 public:
  virtual ~HudLinks() = default;

  // The player's current health over its maximum (0 for a zero maximum), or nothing when
  // `player` carries no player health.
  virtual std::optional<float> HealthFraction(const engine::GameObject& player);
  // Adds `listener` to the heal event of `player`'s health; it stays until the returned
  // connection goes (an empty connection when there is no health).
  virtual engine::Connection ListenHeal(engine::GameObject& player, std::function<void()> listener);

  // The installed links; a set that sees nothing until Install.
  static HudLinks& Current();
  // Makes `links` current for the rest of the process; it must outlive every HUD.
  static void Install(HudLinks& links);
};
