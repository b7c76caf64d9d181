#pragma once
// Toggle: an on/off selectable. A click or submit (while interactable) flips it. Whenever isOn
// changes (by a click or SetIsOn) the onValueChanged bindings are called with the new value as
// the widget's value, then the code listeners; setting the value it already has raises nothing.
// The check graphic's fade multiplier shows the state: 1 when on, 0 when off, at once.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBinding.h"

namespace engine {

class TypeRegistry;

class Toggle : public Selectable {
 public:
  static void Register(TypeRegistry& registry);

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  // Changes the state and its graphic without raising value-changed.
  void SetIsOnWithoutNotify(bool on);
  Graphic* checkGraphic() const { return checkGraphic_.get(); }
  void SetCheckGraphic(Graphic* graphic);
  Event<bool>& onValueChanged() { return onValueChanged_; }
  std::vector<UiBinding>& valueChangedBindings() { return valueChangedBindings_; }

  void OnPointerClick() override;
  void OnSubmit() override;
  void OnEnable() override;

 private:
  void ShowState();

  bool isOn_ = true;
  Ref<Graphic> checkGraphic_;
  std::vector<UiBinding> valueChangedBindings_;
  Event<bool> onValueChanged_;
};

}  // namespace engine
