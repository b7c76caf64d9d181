#pragma once
// GamepadRumble: on the player, asks player 0's gamepad for a short rumble on a hit the player
// takes (his health's OnDamage), an explosion that reaches him (his hub's OnExplosionNearby)
// and a kill he makes (his hub's OnEnemyKilled). Each kind has its own strengths and length
// (below); a new rumble replaces the running one. Nothing is asked while the stored "Rumble"
// setting is 0 (absent means on; the settings screen's toggle stores it), nor without an input
// service.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class TypeRegistry;
}

class GamepadRumble : public engine::Component {
 public:
  // Preference key of the setting: 1 on, 0 off; absent reads as on.
  static constexpr std::string_view kSettingKey = "Rumble";

  // One kind of rumble: low- and high-frequency motor strengths (0..1) and its length.
  struct Kind {
    float low;
    float high;
    int durationMs;
  };
  // A hit on the player: a firm, short knock.
  static constexpr Kind kHit{0.45f, 0.6f, 160};
  // An explosion within reach, at full strength (its inner radius): a long, heavy rumble; the
  // motors scale with the explosion's strength at the player, never below kExplosionFloor.
  static constexpr Kind kExplosion{1.0f, 0.5f, 400};
  static constexpr float kExplosionFloor = 0.4f;
  // A kill by the player: a light, crisp tick.
  static constexpr Kind kKill{0.15f, 0.8f, 90};

  // The stored setting (on when absent).
  static bool Enabled();

  // Listens to the object's health and hub.
  void OnStart() override;

  void OnHit();
  // `strength`: the explosion's strength at the player (1 within its inner radius).
  void OnExplosion(float strength);
  void OnKill();

  static void Register(engine::TypeRegistry& registry);

 private:
  static void Request(float low, float high, int durationMs);

  engine::Connection hit_;
  engine::Connection explosion_;
  engine::Connection kill_;
};
