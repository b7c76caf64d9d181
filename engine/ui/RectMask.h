#pragma once
// RectMask: clips the drawing and hit testing of its object's graphics and of every
// descendant to its rectangle (its screen-aligned bounds), nested masks intersecting.
#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

class RectMask : public Component {
 public:
  static void Register(TypeRegistry& registry);
};

}  // namespace engine
