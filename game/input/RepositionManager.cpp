/*
 * Offers the frame's touches to the control editors in turn until one takes them.
 */
#include "game/input/RepositionManager.h"

#include "engine/core/TypeRegistry.h"
#include "game/input/DragToRepositionControls.h"

namespace InputSystem {

void RepositionManager::OnUpdate() {
  // Empty references are skipped. The early return also leaves the later editors' rectangles
  // unmeasured for that frame.
  for (const engine::Ref<DragToRepositionControls>& editor : controlEditors)
    if (editor && editor->Reposition()) return;
}

void RepositionManager::Register(engine::TypeRegistry& registry) {
  registry.Component<RepositionManager>("RepositionManager")
      .Field("controlEditors", &RepositionManager::controlEditors);
}

}  // namespace InputSystem
