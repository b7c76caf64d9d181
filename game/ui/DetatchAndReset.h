#pragma once
// DetatchAndReset: at creation, optionally takes the object out of its parent (keeping its world
// placement) and optionally resets its pose to the origin, no rotation, scale 1.
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

class DetatchAndReset : public engine::Component {
 public:
  bool detatch = false;
  bool resetTransform = false;

  void OnCreate() override;
  static void Register(engine::TypeRegistry& registry);
};
