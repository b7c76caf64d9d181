#pragma once
// LockCursorOnStart: when it starts on a desktop, hides the pointer and locks it, so the mouse
// turns the view without leaving the window; unless the mouse plays the touch controls. The
// pause and the round-end and game-over screens release it again.
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

class LockCursorOnStart : public engine::Component {
 public:
  void OnStart() override;
  static void Register(engine::TypeRegistry& registry);
};
