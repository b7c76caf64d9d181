/*
 * Takes the pointer for mouse look once at start, and leaves it untouched without an input
 * service, off the desktop, or while the mouse stands in for a finger.
 */
#include "game/ui/LockCursorOnStart.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"

void LockCursorOnStart::OnStart() {
  engine::InputService* input = engine::InputService::Current();
  if (!input || world().platform() != engine::RuntimePlatform::Desktop) return;
  if (input->input().Devices().MouseAsTouch()) return;
  input->screen().SetPointerVisible(false);
  input->screen().SetPointerLocked(true);
}

void LockCursorOnStart::Register(engine::TypeRegistry& registry) {
  registry.Component<LockCursorOnStart>("LockCursorOnStart");
}
