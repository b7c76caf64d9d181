/*
 * Routes one slider's value to one of two static events, so listeners need no reference to the
 * slider and several sliders of a type share an event.
 */
#include "game/ui/PauseSlider.h"

#include "engine/core/TypeRegistry.h"

void PauseSlider::SliderChanged() {
  if (!slider) return;
  const float value = slider->value();
  // Any type other than Sensitivity ends up here.
  if (sliderType == SliderTypes::Sensitivity) OnSensitivityChange.Invoke(value);
  else OnAccelerationChange.Invoke(value);
}

void PauseSlider::Register(engine::TypeRegistry& registry) {
  registry.Enum<SliderTypes>("SliderTypes",
                             {{"Sensitivity", SliderTypes::Sensitivity}, {"Acceleration", SliderTypes::Acceleration}});
  registry.Component<PauseSlider>("PauseSlider")
      .Field("slider", &PauseSlider::slider)
      .Field("sliderType", &PauseSlider::sliderType)
      .Method("SliderChanged", &PauseSlider::SliderChanged);
}
