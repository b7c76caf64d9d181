/*
 * Runs a click: interactability is checked once up front, so a content binding that changes it
 * does not hold back the code listeners that follow.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void Button::Register(TypeRegistry& registry) {
  registry.Component<Button, Selectable>("Button")
      .Field("onClick", &Button::clickBindings_)
      .Method("Press", &Button::Press);
}

void Button::Press() {
  if (!IsInteractable()) return;
  InvokeBindings(clickBindings_, MethodArg{}, gameObject(), "onClick");
  onClick_();
}

}  // namespace engine
