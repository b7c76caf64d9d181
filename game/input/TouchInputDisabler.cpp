/*
 * Registers a component without fields, a marker that ControlsObject searches for.
 */
#include "game/input/TouchInputDisabler.h"

#include "engine/core/TypeRegistry.h"

namespace InputSystem {

void TouchInputDisabler::Register(engine::TypeRegistry& registry) {
  registry.Component<TouchInputDisabler>("TouchInputDisabler");
}

}  // namespace InputSystem
