#pragma once
// Selectable: the base of widgets that take focus and pointer presses (buttons, sliders,
// toggles). It shows its state by tinting its target graphic with the state's colour:
//   not interactable -> disabled; held down -> pressed; focused -> selected;
//   under the mouse -> highlighted; otherwise normal.
// The target graphic defaults to a Graphic on the widget's own object.
//
// Navigation: from the focused widget, a direction leads to the explicit neighbour set for it
// (Explicit mode), or to the best interactable widget in that direction on screen (Automatic;
// Horizontal and Vertical restrict it to one axis): the one whose centre is most nearly
// ahead and close, scored by (ahead distance) / (distance squared) from the middle of the
// focused widget's edge. Widgets whose navigation is None are never chosen.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"
#include "engine/ui/UiInput.h"

namespace engine {

class Graphic;
class TypeRegistry;

enum class NavigationMode { None, Automatic, Horizontal, Vertical, Explicit };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component {
 public:
  Selectable() = default;
  Selectable(const Selectable& other);
  static void Register(TypeRegistry& registry);

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable, enabled and on an active object: what pointer and navigation events need.
  bool IsInteractable() const;

  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* graphic);
  Color normalColor() const { return normalColor_; }
  Color highlightedColor() const { return highlightedColor_; }
  Color pressedColor() const { return pressedColor_; }
  Color selectedColor() const { return selectedColor_; }
  Color disabledColor() const { return disabledColor_; }
  void SetNormalColor(Color c) {
    normalColor_ = c;
    RefreshVisualState();
  }
  void SetHighlightedColor(Color c) {
    highlightedColor_ = c;
    RefreshVisualState();
  }
  void SetPressedColor(Color c) {
    pressedColor_ = c;
    RefreshVisualState();
  }
  void SetSelectedColor(Color c) {
    selectedColor_ = c;
    RefreshVisualState();
  }
  void SetDisabledColor(Color c) {
    disabledColor_ = c;
    RefreshVisualState();
  }

  NavigationMode navigation() const { return navigation_; }
  void SetNavigation(NavigationMode mode) { navigation_ = mode; }
  // Neighbours used in Explicit mode (null: nothing that way).
  void SetExplicitNeighbours(Selectable* up, Selectable* down, Selectable* left, Selectable* right);

  // Gives this widget focus through the world's current event router (nothing without one).
  void Select();
  // True when it is the current router's selected widget.
  bool isSelected() const;
  SelectionState state() const;
  // Where navigation in `direction` goes from here, or nullptr.
  Selectable* FindSelectable(NavDirection direction) const;

  // ---- Events from the UI system (pointer) and the current router (navigation, submit) ----
  virtual void OnSubmit() {}
  virtual void OnPointerClick() {}
  // A pointer went down on the widget at `screen` (pixels); it is now pressed.
  virtual void OnPointerDown(Vec2 screen) { (void)screen; }
  // The pointer that pressed the widget moved to `screen` (only for widgets that capture drags).
  virtual void OnDrag(Vec2 screen) { (void)screen; }
  // A navigation step while focused; return true to consume it instead of moving focus.
  virtual bool OnNavigate(NavDirection direction) {
    (void)direction;
    return false;
  }
  // True for widgets that own the drags of presses on them (sliders); others let an enclosing
  // scroll view take a drag.
  virtual bool capturesDrag() const { return false; }
  void SetHovered(bool hovered);
  void SetPressed(bool pressed);
  // Re-tints the target graphic for the current state.
  void RefreshVisualState();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnSelected() override { RefreshVisualState(); }

 private:
  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  Color normalColor_{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor_{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor_{0.78f, 0.78f, 0.78f, 1.0f};
  Color selectedColor_{0.96f, 0.96f, 0.96f, 1.0f};
  Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
  NavigationMode navigation_ = NavigationMode::Automatic;
  Ref<Selectable> selectOnUp_;
  Ref<Selectable> selectOnDown_;
  Ref<Selectable> selectOnLeft_;
  Ref<Selectable> selectOnRight_;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine
