/*
 * Links a button to an image found at start.
 */
#include "game/ui/GetTargetGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

void GetTargetGraphic::OnStart() {
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) return;
  // The search begins at this object. If no image is found, the button keeps the target graphic it
  // had.
  if (engine::UiImage* image = gameObject().GetComponentInChildren<engine::UiImage>()) button->SetTargetGraphic(image);
}

void GetTargetGraphic::Register(engine::TypeRegistry& registry) {
  registry.Component<GetTargetGraphic>("GetTargetGraphic");
}
