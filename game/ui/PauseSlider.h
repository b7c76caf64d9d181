#pragma once
// PauseSlider: a look slider (pause menu or settings) that raises the value of its slider on one
// of two static events whenever the slider changes; the player's movement listens and stores
// the value. Content binds the slider's value-changed notification to SliderChanged.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "game/common/Delegates.h"

namespace engine {
class TypeRegistry;
}

enum class SliderTypes { Sensitivity = 0, Acceleration = 1 };

class PauseSlider : public engine::Component {
 public:
  // Raised with the slider's value by a Sensitivity / an Acceleration slider.
  inline static FloatDelegate OnSensitivityChange;
  inline static FloatDelegate OnAccelerationChange;

  engine::Ref<engine::Slider> slider;                // the slider read
  SliderTypes sliderType = SliderTypes::Sensitivity;  // which event it raises

  // Raises the event of sliderType with the slider's value; nothing without a slider.
  void SliderChanged();

  static void Register(engine::TypeRegistry& registry);
};
