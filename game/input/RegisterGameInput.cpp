#include "game/input/RegisterGameInput.h"

#include "game/input/CustomControlsSettings.h"
#include "game/input/GamepadRumble.h"
#include "game/input/InputMethod.h"
#include "game/input/StandardPlayerInput.h"

void RegisterGameInputTypes(engine::TypeRegistry& registry) {
  CustomControlsSettings::Register(registry);
  GamepadRumble::Register(registry);
  InputSystem::InputMethod::Register(registry);
  InputSystem::StandardPlayerInput::Register(registry);
}
