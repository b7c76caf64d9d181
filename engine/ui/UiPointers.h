#pragma once
// UiPointers: the UI system's pointer state: the mouse and each touching finger press, drag
// and release through the hit testers. A press goes to the nearest interactable Selectable at
// or above the hit graphic's object, focuses it through the current router and marks it
// pressed; releasing over the same widget clicks it. Widgets that capture drags (sliders)
// follow the pointer; otherwise moving a press more than kDragThreshold pixels inside a
// scroll view cancels the press and drags the scroll view. The mouse alone hovers
// (highlighting) and scrolls with the wheel.
#include <array>

#include "engine/core/Ref.h"
#include "engine/ui/UiInput.h"

namespace engine {

class ScrollView;
class Selectable;
class UiSystem;

class UiPointers {
 public:
  static constexpr float kDragThreshold = 10.0f;  // pixels

  void Process(UiSystem& ui, const UiInput& input);
  // Forgets every press and the hover (the router changed or the input stopped).
  void Reset();

 private:
  struct Pointer {
    int id = -1;              // -1 free; 0 the mouse; 1 + finger id for touches
    Ref<Selectable> pressed;  // the widget the press went to (empty once cancelled)
    Ref<ScrollView> scroll;   // the scroll view under the press
    Vec2 pressPosition{0.0f};
    Vec2 lastPosition{0.0f};
    bool dragging = false;  // the press became a scroll drag
  };

  void Press(UiSystem& ui, Pointer& pointer, Vec2 position);
  void Move(Pointer& pointer, Vec2 position);
  void Release(UiSystem& ui, Pointer& pointer, Vec2 position);
  void Hover(UiSystem& ui, const UiInput& input);
  Pointer* Slot(int id, bool create);

  std::array<Pointer, 1 + UiInput::kMaxTouches> pointers_{};
  Ref<Selectable> hovered_;
};

}  // namespace engine
