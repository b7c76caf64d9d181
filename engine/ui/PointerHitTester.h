#pragma once
// PointerHitTester: lets pointer and touch input reach the canvas on the same object. A root
// canvas without an enabled, active hit tester is invisible to pointers: presses pass through
// it to the canvases below.
#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

class PointerHitTester : public Component {
 public:
  static void Register(TypeRegistry& registry);
};

}  // namespace engine
