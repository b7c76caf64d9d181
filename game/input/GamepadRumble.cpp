/*
 * Turns game events into rumble requests. OnStart connects the handlers to whichever of Health and
 * PlayerManager sit on the same object. Each handler picks its strengths and passes them to
 * Request, the one place that checks the setting and the input service.
 */
#include "game/input/GamepadRumble.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputService.h"
#include "game/common/GamePrefs.h"
#include "game/player/Health.h"
#include "game/player/PlayerManager.h"

bool GamepadRumble::Enabled() { return GamePrefs().GetInt(kSettingKey, 1) != 0; }

void GamepadRumble::OnStart() {
  if (Health* health = gameObject().GetComponent<Health>())
    hit_ = health->OnDamage.Connect([this](const Damage&) { OnHit(); });
  if (PlayerManager* hub = gameObject().GetComponent<PlayerManager>()) {
    explosion_ = hub->OnExplosionNearby.Connect([this](float strength) { OnExplosion(strength); });
    kill_ = hub->OnEnemyKilled.Connect([this] { OnKill(); });
  }
}

void GamepadRumble::OnHit() { Request(kHit.low, kHit.high, kHit.durationMs); }

void GamepadRumble::OnExplosion(float strength) {
  // A strength of 0.1 is raised to 0.4, giving motors 0.4 and 0.2; 1.5 is cut to 1, giving 1.0 and
  // 0.5. The length does not scale.
  const float scale = std::clamp(strength, kExplosionFloor, 1.0f);
  Request(kExplosion.low * scale, kExplosion.high * scale, kExplosion.durationMs);
}

void GamepadRumble::OnKill() { Request(kKill.low, kKill.high, kKill.durationMs); }

void GamepadRumble::Request(float low, float high, int durationMs) {
  if (!Enabled()) return;
  if (engine::InputService* input = engine::InputService::Current()) input->Rumble(low, high, durationMs);
}

void GamepadRumble::Register(engine::TypeRegistry& registry) {
  registry.Component<GamepadRumble>("GamepadRumble");
}
