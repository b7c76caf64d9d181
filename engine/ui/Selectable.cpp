/*
 * Keeps a widget's interaction state and shows it as a tint, and finds the next widget for
 * directional navigation. Only hover and press are stored here as flags; focus belongs to the
 * current EventRouter, and state() combines them with interactability on demand. Whatever changes
 * one of these inputs has to call RefreshVisualState afterwards, since the tint is pushed to the
 * graphic and not polled. Enabling enters the widget in the UiSystem's list, which FindSelectable
 * scans, and disabling takes it out.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Unit steps in screen space, where y grows upwards because the origin is at the bottom left.
Vec2 DirectionVector(NavDirection direction) {
  switch (direction) {
    case NavDirection::Up: return Vec2(0.0f, 1.0f);
    case NavDirection::Down: return Vec2(0.0f, -1.0f);
    case NavDirection::Left: return Vec2(-1.0f, 0.0f);
    case NavDirection::Right: return Vec2(1.0f, 0.0f);
    case NavDirection::None: break;
  }
  return Vec2(0.0f);
}

}  // namespace

// Copies the settings but not hovered_ or pressed_, so a copy of a widget that is being held down
// does not start out pressed.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      interactable_(other.interactable_),
      targetGraphic_(other.targetGraphic_),
      normalColor_(other.normalColor_),
      highlightedColor_(other.highlightedColor_),
      pressedColor_(other.pressedColor_),
      selectedColor_(other.selectedColor_),
      disabledColor_(other.disabledColor_),
      navigation_(other.navigation_),
      selectOnUp_(other.selectOnUp_),
      selectOnDown_(other.selectOnDown_),
      selectOnLeft_(other.selectOnLeft_),
      selectOnRight_(other.selectOnRight_) {}

void Selectable::Register(TypeRegistry& registry) {
  registry.Enum<NavigationMode>("NavigationMode", {{"None", NavigationMode::None},
                                                   {"Automatic", NavigationMode::Automatic},
                                                   {"Horizontal", NavigationMode::Horizontal},
                                                   {"Vertical", NavigationMode::Vertical},
                                                   {"Explicit", NavigationMode::Explicit}});
  registry.Component<Selectable>("Selectable")
      .Field("interactable", &Selectable::interactable_)
      .Field("targetGraphic", &Selectable::targetGraphic_)
      .Field("normalColor", &Selectable::normalColor_)
      .Field("highlightedColor", &Selectable::highlightedColor_)
      .Field("pressedColor", &Selectable::pressedColor_)
      .Field("selectedColor", &Selectable::selectedColor_)
      .Field("disabledColor", &Selectable::disabledColor_)
      .Field("navigation", &Selectable::navigation_)
      .Field("selectOnUp", &Selectable::selectOnUp_)
      .Field("selectOnDown", &Selectable::selectOnDown_)
      .Field("selectOnLeft", &Selectable::selectOnLeft_)
      .Field("selectOnRight", &Selectable::selectOnRight_)
      .Method("Select", &Selectable::Select)
      .Method("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  // Drops the press now; otherwise the widget would show as pressed again once it became
  // interactable.
  if (!interactable) pressed_ = false;
  RefreshVisualState();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled() && !destroyPending(); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // Gives the graphic being replaced a default tint, so it does not keep the last state's colour.
  // Setting the same graphic again skips this.
  if (Graphic* old = targetGraphic_.get(); old && old != graphic) old->SetTint(Color{});
  targetGraphic_.Reset(graphic);
  RefreshVisualState();
}

void Selectable::SetExplicitNeighbours(Selectable* up, Selectable* down, Selectable* left, Selectable* right) {
  selectOnUp_.Reset(up);
  selectOnDown_.Reset(down);
  selectOnLeft_.Reset(left);
  selectOnRight_.Reset(right);
}

void Selectable::Select() {
  if (EventRouter* router = EventRouter::Current(world())) router->SetSelected(this);
}

bool Selectable::isSelected() const {
  const EventRouter* router = EventRouter::Current(world());
  return router && router->selected() == this;
}

// The order of the tests is the priority: a focused widget that is held down reads Pressed, and
// one that is both focused and hovered reads Selected.
SelectionState Selectable::state() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (isSelected()) return SelectionState::Selected;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::RefreshVisualState() {
  Graphic* graphic = targetGraphic_.get();
  if (!graphic) return;
  switch (state()) {
    case SelectionState::Normal: graphic->SetTint(normalColor_); break;
    case SelectionState::Highlighted: graphic->SetTint(highlightedColor_); break;
    case SelectionState::Pressed: graphic->SetTint(pressedColor_); break;
    case SelectionState::Selected: graphic->SetTint(selectedColor_); break;
    case SelectionState::Disabled: graphic->SetTint(disabledColor_); break;
  }
}

void Selectable::SetHovered(bool hovered) {
  // The early return spares the graphic a new tint when the same hover state is reported
  // repeatedly.
  if (hovered_ == hovered) return;
  hovered_ = hovered;
  RefreshVisualState();
}

void Selectable::SetPressed(bool pressed) {
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  RefreshVisualState();
}

// Explicit mode follows the stored neighbour alone. The other modes score the enabled widgets by
// their screen bounds, so canvases with different scales compare in the same unit, pixels.
Selectable* Selectable::FindSelectable(NavDirection direction) const {
  if (direction == NavDirection::None || navigation_ == NavigationMode::None) return nullptr;
  const bool vertical = direction == NavDirection::Up || direction == NavDirection::Down;
  if (navigation_ == NavigationMode::Explicit) {
    const Ref<Selectable>& next = direction == NavDirection::Up     ? selectOnUp_
                                  : direction == NavDirection::Down ? selectOnDown_
                                  : direction == NavDirection::Left ? selectOnLeft_
                                                                    : selectOnRight_;
    Selectable* target = next.get();
    // A neighbour that cannot interact ends the step here; the search below is not tried in its
    // place.
    return target && target->IsInteractable() ? target : nullptr;
  }
  if ((navigation_ == NavigationMode::Horizontal && vertical) || (navigation_ == NavigationMode::Vertical && !vertical))
    return nullptr;
  const UiSystem* ui = UiSystem::Find(world());
  if (!ui) return nullptr;
  const Vec2 dir = DirectionVector(direction);
  const UiRect own = UiNode::Of(gameObject()).ScreenBounds();
  // The middle of the edge facing the direction: for bounds from (0, 0) to (200, 40) and Right,
  // this is (200, 20).
  const Vec2 from = own.center() + dir * own.size() * 0.5f;
  Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (Selectable* candidate : ui->selectables()) {
    // A candidate's own mode matters only if it is None; a Horizontal widget can still be reached
    // by a vertical step.
    if (candidate == this || !candidate->IsInteractable() || candidate->navigation_ == NavigationMode::None) continue;
    const Vec2 toward = UiNode::Of(candidate->gameObject()).ScreenBounds().center() - from;
    const float ahead = glm::dot(dir, toward);
    // Drops widgets level with or behind the edge. It also guards the division below, as a
    // positive dot product means toward is not zero.
    if (ahead <= 0.0f) continue;
    // Favours near and straight ahead: a centre 50 pixels ahead scores 0.02, one 100 ahead 0.01,
    // and one 100 ahead and 100 aside 0.005.
    const float score = ahead / glm::dot(toward, toward);
    // The strict comparison lets the earlier widget in the list win a tie.
    if (score > bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  return best;
}

void Selectable::OnCreate() {
  // A graphic already set, by content or by copying, is kept; the object's own Graphic is only the
  // fallback.
  if (!targetGraphic_) targetGraphic_.Reset(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
  if (UiSystem* ui = UiSystem::Find(world())) ui->AddSelectable(*this);
  RefreshVisualState();
}

void Selectable::OnDisable() {
  if (UiSystem* ui = UiSystem::Find(world())) ui->RemoveSelectable(*this);
  // The flags are cleared directly so that one refresh covers both, and so that no hover or press
  // survives until the widget is enabled again.
  hovered_ = false;
  pressed_ = false;
  RefreshVisualState();
}

}  // namespace engine
