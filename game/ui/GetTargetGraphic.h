#pragma once
// GetTargetGraphic: when it starts, the button on its object shows its states on the first image
// of the object or, failing that, of its children.
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

class GetTargetGraphic : public engine::Component {
 public:
  void OnStart() override;
  static void Register(engine::TypeRegistry& registry);
};
