#pragma once
// TouchInputDisabler: marks the scene object that holds the on-screen controls, which the touch
// controls' manager switches off at level clear (and keeps off while nobody plays by touch).
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

namespace InputSystem {

class TouchInputDisabler : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& registry);
};

}  // namespace InputSystem
