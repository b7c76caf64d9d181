#pragma once
// CenterScrollOnSelect: when its element is selected from a gamepad or the keyboard (not touch or
// mouse), scrolls the list so the element is in view: 1 - index / sibling count.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollView.h"

namespace engine {
class TypeRegistry;
}

class CenterScrollOnSelect : public engine::Component {
 public:
  engine::Ref<engine::ScrollView> scroll;
  void OnSelected() override;
  static void Register(engine::TypeRegistry& registry);
};
