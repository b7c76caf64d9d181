/*
 * Makes the pointer visible and unlocked through the current input service, and leaves it as it is
 * when there is no service.
 */
#include "game/ui/UnlockCursorOnStart.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/InputService.h"

void UnlockCursorOnStart::OnStart() {
  engine::InputService* input = engine::InputService::Current();
  if (!input) return;
  input->screen().SetPointerVisible(true);
  input->screen().SetPointerLocked(false);
}

void UnlockCursorOnStart::Register(engine::TypeRegistry& registry) {
  registry.Component<UnlockCursorOnStart>("UnlockCursorOnStart");
}
