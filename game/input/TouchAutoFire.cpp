/*
 * Holds a controller button while the conditions for automatic fire are met. OnStart reads the
 * preference and connects to the input-source update. Each update asks Wanted, which checks the
 * switches first and then has EnemyUnderCrosshair search the hub's sight list.
 */
#include "game/input/TouchAutoFire.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/input/InputService.h"
#include "game/common/GamePrefs.h"
#include "game/input/TouchControlsManager.h"
#include "game/player/PlayerManager.h"

namespace InputSystem {

bool TouchAutoFire::EnemyUnderCrosshair(const PlayerManager& hub) const {
  // While slowDownAim is false the list is not consulted, whatever it still holds.
  if (!hub.slowDownAim) return false;
  // Angles count to either side, so the magnitude is compared: with the default 4, -3.5 matches
  // and 4.2 does not. Entries whose enemy reference is empty are skipped.
  for (const AimAssistEnemy& seen : hub.enemiesInSights)
    if (seen.enemy && std::abs(seen.angle) <= crosshairAngle) return true;
  return false;
}

bool TouchAutoFire::Wanted() const {
  // The playerManager test must come before the return below, which dereferences it.
  if (!autoFireOn || !manager || manager->levelDone || !manager->playerManager || !isActiveAndEnabled()) return false;
  engine::InputService* input = engine::InputService::Current();
  return input && input->input().Devices().TouchInUse() && EnemyUnderCrosshair(*manager->playerManager);
}

void TouchAutoFire::OnStart() {
  if (!manager) manager = TouchControlsManager::touchControls;
  autoFireOn = GamePrefs().GetInt(kAutoFireKey, 0) == 1;
  if (engine::InputService* input = engine::InputService::Current()) {
    controller_ = input->input().FindCustomController(TouchControlsManager::kControllerTag);
    sourceUpdate_ = input->input().OnInputSourceUpdate().Connect([this](engine::InputLoop) {
      // False is written as well, so the button is released at the first update after the target
      // is lost.
      if (controller_) controller_->SetButton(mappingButtonId, Wanted());
    });
  }
}

void TouchAutoFire::Register(engine::TypeRegistry& registry) {
  registry.Component<TouchAutoFire>("TouchAutoFire")
      .Field("manager", &TouchAutoFire::manager)
      .Field("crosshairAngle", &TouchAutoFire::crosshairAngle)
      .Field("mappingButtonId", &TouchAutoFire::mappingButtonId);
}

}  // namespace InputSystem
