#pragma once
// Button: a selectable that is clicked by a pointer press released over it, or by submit
// while focused. A click (only while interactable) calls the content bindings of onClick in
// order, then the listeners added from code in the order added.
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBinding.h"

namespace engine {

class TypeRegistry;

class Button : public Selectable {
 public:
  static void Register(TypeRegistry& registry);

  // Listeners added from code; the event is not copied when the button is spawned.
  Event<>& onClick() { return onClick_; }
  std::vector<UiBinding>& clickBindings() { return clickBindings_; }
  // Clicks the button as a pointer would; nothing happens when it is not interactable.
  void Press();

  void OnPointerClick() override { Press(); }
  void OnSubmit() override { Press(); }

 private:
  std::vector<UiBinding> clickBindings_;
  Event<> onClick_;
};

}  // namespace engine
