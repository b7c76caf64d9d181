#pragma once
// ProgressionCreator: builds a ProgressionActivator on its object from a list of UI elements
// (or its direct children), one unlock entry per element, when asked (place).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/economy/XpTypes.h"

namespace engine {
class TypeRegistry;
}

class ProgressionCreator : public engine::Component {
 public:
  XpTypes progressionType = XpTypes::Maps;
  std::vector<engine::Ref<engine::GameObject>> items;
  bool takeChildren = false;  // use the direct children, in order, as the items
  bool place = false;         // build at the next frame

  void OnUpdate() override;
  static void Register(engine::TypeRegistry& registry);
};
