/*
 * Moves the UI selection to a slider when enabled, and does nothing without a slider or a current
 * event router.
 */
#include "game/ui/SelectSliderOnEnable.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/EventRouter.h"

void SelectSliderOnEnable::OnEnable() {
  if (!slider) return;
  if (engine::EventRouter* router = engine::EventRouter::Current(world())) router->SetSelected(slider.get());
}

void SelectSliderOnEnable::Register(engine::TypeRegistry& registry) {
  registry.Component<SelectSliderOnEnable>("SelectSliderOnEnable").Field("slider", &SelectSliderOnEnable::slider);
}
