/*
 * Holds an on/off state and mirrors it in the alpha of an optional graphic. Clicks and submits go
 * through SetIsOn, which stores and shows the new state before it notifies, so a handler reading
 * isOn() sees the new value.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Register(TypeRegistry& registry) {
  registry.Component<Toggle, Selectable>("Toggle")
      .Field("isOn", &Toggle::isOn_)
      .Field("graphic", &Toggle::checkGraphic_)
      .Field("onValueChanged", &Toggle::valueChangedBindings_)
      .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  InvokeBindings(valueChangedBindings_, MethodArg{isOn_}, gameObject(), "onValueChanged");
  onValueChanged_(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
  checkGraphic_.Reset(graphic);
  ShowState();
}

void Toggle::ShowState() {
  if (Graphic* check = checkGraphic_.get()) check->FadeAlpha(isOn_ ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::OnPointerClick() {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnSubmit() {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // The registered fields can be filled in without the setters, so the graphic is matched to the
  // state here.
  ShowState();
}

}  // namespace engine
