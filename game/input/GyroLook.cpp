/*
 * Feeds the gyroscope's turn to the touch manager once per frame. OnStart settles the manager and
 * the preference, and OnUpdate then writes either the scaled turn or zero.
 */
#include "game/input/GyroLook.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "game/common/GamePrefs.h"
#include "game/input/TouchControlsManager.h"

namespace InputSystem {

void GyroLook::OnStart() {
  if (!manager) manager = TouchControlsManager::touchControls;
  gyroOn = GamePrefs().GetInt(kGyroKey, 0) == 1;
}

void GyroLook::OnUpdate() {
  if (!manager) return;
  engine::InputService* input = engine::InputService::Current();
  if (!gyroOn || !input || manager->levelDone) {
    // Zero is written rather than nothing, so that no earlier frame's turn is left standing.
    manager->SetGyroInput(0.0f);
    return;
  }
  // With gain 0.15, turning left at 2 rad/s for 0.02 s gives -2 * 0.02 * 0.15 = -0.006.
  manager->SetGyroInput(LookFor(input->input().Devices().GyroScreenUpRate(), world().time().deltaTime()));
}

void GyroLook::Register(engine::TypeRegistry& registry) {
  registry.Component<GyroLook>("GyroLook").Field("manager", &GyroLook::manager).Field("gain", &GyroLook::gain);
}

}  // namespace InputSystem
