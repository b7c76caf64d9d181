#pragma once
// EventRouter: routes the UI's input (objects named "EventSystem" in content carry one; screens
// that take over the input, such as a pause menu, carry their own under other names).
// Several may exist: the most recently enabled one that is still active and enabled is
// current, and only the current one reacts to input. Disabling or deactivating the current
// router hands over to the most recently enabled of the others.
//
// Each router keeps its own focused ("selected") widget. When a router starts, or becomes
// enabled again after its start, with nothing focused, it focuses `firstSelected` if set.
// Moving focus to a widget runs OnSelected on every enabled component of the widget's object
// (if the object is active); focusing the already focused widget does nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiInput.h"

namespace engine {

class Selectable;
class TypeRegistry;
class World;

class EventRouter : public Component {
 public:
  EventRouter() = default;
  EventRouter(const EventRouter& other);
  static void Register(TypeRegistry& registry);

  // The current router of `world`, or nullptr.
  static EventRouter* Current(const World& world);

  bool isCurrent() const;
  Selectable* selected() const { return selected_.get(); }
  GameObject* selectedObject() const;
  // Focuses `selectable` (nullptr clears the focus).
  void SetSelected(Selectable* selectable);
  // Focuses the first Selectable on `object` (nullptr or none clears the focus).
  void SetSelectedObject(GameObject* object);
  Selectable* firstSelected() const { return firstSelected_.get(); }
  void SetFirstSelected(Selectable* selectable);
  // Seconds a stick must be held before its direction repeats, then steps per second.
  void SetRepeat(float delaySeconds, float stepsPerSecond);

  // Applies one frame of navigation and submit (the UI system calls this on the current
  // router). A step with nothing focused focuses firstSelected; otherwise the focused widget
  // may consume it (sliders) or focus moves to FindSelectable(step). The stick gives a step
  // when it passes half deflection, then repeats after the delay at the rate, on real time.
  // Submit goes to the focused widget if it is interactable.
  void Navigate(const UiInput& input, float unscaledDelta);

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  NavDirection AxisStep(Vec2 axis, float unscaledDelta);
  void FocusFirstIfEmpty();

  Ref<Selectable> firstSelected_;
  float repeatDelay_ = 0.5f;
  float repeatRate_ = 10.0f;
  Ref<Selectable> selected_;
  NavDirection heldDirection_ = NavDirection::None;
  float heldTime_ = 0.0f;
  float nextRepeat_ = 0.0f;
};

}  // namespace engine
