/*
 * Moves the UI selection to a button through the event router each time the component is enabled.
 */
#include "game/ui/SelectButtonOnEnable.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/EventRouter.h"

void SelectButtonOnEnable::OnEnable() {
  if (skipStart) {
    // The flag is used up by the first enable, so later ones do select the button.
    skipStart = false;
    return;
  }
  if (!selectableButton) return;
  if (engine::EventRouter* router = engine::EventRouter::Current(world())) router->SetSelected(selectableButton.get());
}

void SelectButtonOnEnable::Register(engine::TypeRegistry& registry) {
  registry.Component<SelectButtonOnEnable>("SelectButtonOnEnable")
      .Field("selectableButton", &SelectButtonOnEnable::selectableButton)
      .Field("skipStart", &SelectButtonOnEnable::skipStart);
}
