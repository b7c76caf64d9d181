/*
 * Makes the game's input components known to the engine by calling each type's own Register on the
 * one registry passed in. A new component needs its header included above and its call added to
 * the function below.
 */
#include "game/input/RegisterGameInput.h"

#include "game/input/ControlConfigDisabler.h"
#include "game/input/ControlsPositioner.h"
#include "game/input/CustomControlsSettings.h"
#include "game/input/DragToRepositionControls.h"
#include "game/input/GamepadRumble.h"
#include "game/input/GyroLook.h"
#include "game/input/InputMethod.h"
#include "game/input/RecordedPlayerInput.h"
#include "game/input/RepositionManager.h"
#include "game/input/ShootButton.h"
#include "game/input/StandardPlayerInput.h"
#include "game/input/TouchAutoFire.h"
#include "game/input/TouchControlsManager.h"
#include "game/input/TouchInputDisabler.h"
#include "game/input/TouchLookPad.h"
#include "game/input/TouchMovePad.h"

void RegisterGameInputTypes(engine::TypeRegistry& registry) {
  // This type and GamepadRumble live in the global namespace, so they take no InputSystem prefix.
  CustomControlsSettings::Register(registry);
  GamepadRumble::Register(registry);
  // The base goes before StandardPlayerInput and RecordedPlayerInput, which name it as their base
  // type when they register; in this order it is already registered when they refer to it.
  InputSystem::InputMethod::Register(registry);
  InputSystem::StandardPlayerInput::Register(registry);
  InputSystem::RecordedPlayerInput::Register(registry);
  InputSystem::TouchControlsManager::Register(registry);
  InputSystem::TouchInputDisabler::Register(registry);
  InputSystem::TouchMovePad::Register(registry);
  InputSystem::TouchLookPad::Register(registry);
  InputSystem::ShootButton::Register(registry);
  InputSystem::GyroLook::Register(registry);
  InputSystem::TouchAutoFire::Register(registry);
  InputSystem::ControlsPositioner::Register(registry);
  InputSystem::DragToRepositionControls::Register(registry);
  InputSystem::RepositionManager::Register(registry);
  InputSystem::ControlConfigDisabler::Register(registry);
}
