#pragma once
// RepositionManager: runs the layout-editing screen's controls every frame in priority order and
// stops at the first one a finger moved, so at most one control moves per frame and the first
// wins where controls overlap.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

namespace InputSystem {

class DragToRepositionControls;

class RepositionManager : public engine::Component {
 public:
  std::vector<engine::Ref<DragToRepositionControls>> controlEditors;  // priority order (content)

  void OnUpdate() override;

  static void Register(engine::TypeRegistry& registry);
};

}  // namespace InputSystem
