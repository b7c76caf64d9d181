#pragma once
// ProgressionActivator: when it starts, shows the menu items the stored experience has unlocked
// (entry j unlocks at j x boundary XP) and their locked placeholders otherwise.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/economy/XpTypes.h"

namespace engine {
class TypeRegistry;
}

class ProgressionActivator : public engine::Component {
 public:
  struct ProgressionItem {
    engine::Ref<engine::GameObject> item;               // the unlockable item's UI element
    engine::Ref<engine::GameObject> lockedPlaceholder;  // optional: shown instead while locked
  };

  std::vector<ProgressionItem> progression;
  XpTypes progressionType = XpTypes::Maps;
  int boundary = 0;  // XP per level; content value, used only for Custom

  void OnStart() override;
  static void Register(engine::TypeRegistry& registry);
};
