#pragma once
// DragToRepositionControls: one control of the layout-editing screen. A finger inside the
// control's current screen rectangle places the control's pivot under it every frame (so the
// control follows the finger) and, in the frame the finger lifts on it, stores the place. A
// finger that leaves the rectangle (the last position outside) stores nothing.
#include <span>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

namespace engine {
class TypeRegistry;
}

namespace InputSystem {

class ControlsPositioner;

class DragToRepositionControls : public engine::Component {
 public:
  engine::Ref<ControlsPositioner> positioner;        // the control's (its own when empty)
  engine::Ref<engine::RectTransform> rectTransform;  // the control's element (its own when empty)
  engine::UiRect buttonRect;                         // the rectangle of the last Reposition

  // True when a finger moved this control in this frame. `screenSize` in pixels.
  bool Reposition(std::span<const engine::Touch> touches, engine::Vec2 screenSize);
  // The same with this frame's touches and screen.
  bool Reposition();

  static void Register(engine::TypeRegistry& registry);

 private:
  void TakeParts();
};

}  // namespace InputSystem
