/*
 * Gives each controller type its lower-case name; a value outside the enumerators also ends up as
 * "none".
 */
#include "engine/input/InputTypes.h"

namespace engine {

const char* ControllerTypeName(ControllerType type) {
  switch (type) {
    case ControllerType::Keyboard: return "keyboard";
    case ControllerType::Mouse: return "mouse";
    case ControllerType::Gamepad: return "gamepad";
    case ControllerType::Custom: return "custom";
    case ControllerType::None: break;
  }
  return "none";
}

}  // namespace engine
