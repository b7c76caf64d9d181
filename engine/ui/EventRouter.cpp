/*
 * Keeps one focused widget per router and moves it in answer to stick, direction and submit input.
 * Navigate turns a frame's input into at most one step, which the focused widget may consume
 * before the focus moves on through SetSelected, where the old and new widgets are told. Enabling
 * and disabling report to the world's UiSystem, which decides the current router.
 */
#include "engine/ui/EventRouter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
constexpr float kStickThreshold = 0.5f;
}

// Copies the settings only: focus and held-stick state start out empty, so a copy does not begin
// with the original's widget focused.
EventRouter::EventRouter(const EventRouter& other)
    : Component(other),
      firstSelected_(other.firstSelected_),
      repeatDelay_(other.repeatDelay_),
      repeatRate_(other.repeatRate_) {}

void EventRouter::Register(TypeRegistry& registry) {
  registry.Component<EventRouter>("EventRouter")
      .Field("firstSelected", &EventRouter::firstSelected_)
      .Field("repeatDelay", &EventRouter::repeatDelay_)
      .Field("repeatRate", &EventRouter::repeatRate_);
}

EventRouter* EventRouter::Current(const World& world) {
  const UiSystem* ui = UiSystem::Find(world);
  return ui ? ui->currentRouter() : nullptr;
}

bool EventRouter::isCurrent() const { return Current(world()) == this; }

GameObject* EventRouter::selectedObject() const {
  Selectable* s = selected();
  return s ? &s->gameObject() : nullptr;
}

void EventRouter::SetSelected(Selectable* selectable) {
  Selectable* previous = selected();
  if (previous == selectable) return;
  // The new focus is stored before anyone is told, so hooks that ask for the selected widget
  // already see it.
  selected_.Reset(selectable);
  if (previous) previous->RefreshVisualState();
  if (!selectable) return;
  GameObject& object = selectable->gameObject();
  if (!object.activeInHierarchy()) {
    selectable->RefreshVisualState();
    return;
  }
  // By index over the components present now: a hook may add components.
  const std::size_t count = object.components().size();
  // `count` leaves out components added by a hook, and the second test stops the loop if a hook
  // shrinks the list.
  for (std::size_t i = 0; i < count && i < object.components().size(); ++i) {
    Component& c = *object.components()[i];
    if (c.enabled() && !c.destroyPending()) c.OnSelected();
    if (selected() != selectable) return;  // a hook moved the focus on
  }
}

void EventRouter::SetSelectedObject(GameObject* object) {
  SetSelected(object ? object->GetComponent<Selectable>() : nullptr);
}

void EventRouter::SetFirstSelected(Selectable* selectable) { firstSelected_.Reset(selectable); }

void EventRouter::SetRepeat(float delaySeconds, float stepsPerSecond) {
  repeatDelay_ = std::max(delaySeconds, 0.0f);
  repeatRate_ = std::max(stepsPerSecond, 0.01f);
}

NavDirection EventRouter::AxisStep(Vec2 axis, float unscaledDelta) {
  NavDirection direction = NavDirection::None;
  if (std::max(std::abs(axis.x), std::abs(axis.y)) >= kStickThreshold) {
    // The larger deflection wins and a tie goes to the horizontal axis: (0.7, 0.7) steps right.
    if (std::abs(axis.x) >= std::abs(axis.y)) direction = axis.x > 0.0f ? NavDirection::Right : NavDirection::Left;
    else direction = axis.y > 0.0f ? NavDirection::Up : NavDirection::Down;
  }
  if (direction == NavDirection::None) {
    heldDirection_ = NavDirection::None;
    return direction;
  }
  if (direction != heldDirection_) {
    heldDirection_ = direction;
    heldTime_ = 0.0f;
    nextRepeat_ = repeatDelay_;
    return direction;
  }
  // With delay 0.5 and rate 10, a held direction steps at once, then at about 0.5, 0.6 and 0.7
  // seconds.
  heldTime_ += unscaledDelta;
  // The small margin absorbs rounding in the summed frame times, which could otherwise put a due
  // step off by a frame.
  if (heldTime_ + 1e-6f < nextRepeat_) return NavDirection::None;
  nextRepeat_ += 1.0f / std::max(repeatRate_, 0.01f);
  return direction;
}

void EventRouter::Navigate(const UiInput& input, float unscaledDelta) {
  // Runs even when `navigate` overrides its result, so the hold timer keeps up with the stick.
  NavDirection step = AxisStep(input.navigationAxis, unscaledDelta);
  if (input.navigate != NavDirection::None) step = input.navigate;
  if (step != NavDirection::None) {
    Selectable* current = selected();
    if (!current || !current->isActiveAndEnabled()) {
      if (Selectable* first = firstSelected(); first && first->isActiveAndEnabled()) SetSelected(first);
    } else if (!current->OnNavigate(step)) {
      if (Selectable* next = current->FindSelectable(step)) SetSelected(next);
    }
  }
  // The focus is read again here, so a submit in the same frame as a step goes to the newly
  // focused widget.
  if (input.submit)
    if (Selectable* current = selected(); current && current->IsInteractable()) current->OnSubmit();
}

void EventRouter::FocusFirstIfEmpty() {
  if (!selected() && firstSelected()) SetSelected(firstSelected());
}

void EventRouter::OnStart() { FocusFirstIfEmpty(); }

void EventRouter::OnEnable() {
  if (UiSystem* ui = UiSystem::Find(world())) ui->AddRouter(*this);
  // On the first enable this is left to OnStart.
  if (started()) FocusFirstIfEmpty();
}

void EventRouter::OnDisable() {
  // Forgetting the direction makes a stick still held at the next enable count as a fresh push.
  heldDirection_ = NavDirection::None;
  if (UiSystem* ui = UiSystem::Find(world())) ui->RemoveRouter(*this);
}

}  // namespace engine
