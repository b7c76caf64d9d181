#pragma once
// SelectButtonOnEnable: gives its button the selection whenever it is enabled, except the first
// time when skipStart is set.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class TypeRegistry;
}

class SelectButtonOnEnable : public engine::Component {
 public:
  engine::Ref<engine::Button> selectableButton;
  bool skipStart = false;
  void OnEnable() override;
  static void Register(engine::TypeRegistry& registry);
};
