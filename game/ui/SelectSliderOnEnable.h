#pragma once
// SelectSliderOnEnable: gives its slider the selection whenever it is enabled.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace engine {
class TypeRegistry;
}

class SelectSliderOnEnable : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;
  void OnEnable() override;
  static void Register(engine::TypeRegistry& registry);
};
