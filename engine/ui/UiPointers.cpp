/*
 * Drives widgets and scroll views from the mouse and the touches. Process gives each pointer a
 * slot that lasts from press to release, and runs Press, Move and Release on it in that order.
 * Press records the widget and the scroll view under the pointer; Move either feeds a drag to the
 * widget or turns the press into scrolling; Release clicks if the press is still held. Hover is
 * tracked apart from the slots, for the mouse alone.
 */
#include "engine/ui/UiPointers.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The first active, enabled T at or above `object`.
template <typename T>
T* Handler(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (T* found = o->GetComponent<T>(); found && found->isActiveAndEnabled()) return found;
  return nullptr;
}

Selectable* WidgetAt(const UiSystem& ui, Vec2 position) {
  std::optional<UiHit> hit = ui.HitTest(position);
  return hit ? Handler<Selectable>(hit->graphic->gameObject()) : nullptr;
}

}  // namespace

// Looks for the slot owning the id before claiming a free one. Returns null when the id is unknown
// and create is false, or when no slot is free.
UiPointers::Pointer* UiPointers::Slot(int id, bool create) {
  for (Pointer& p : pointers_)
    if (p.id == id) return &p;
  if (!create) return nullptr;
  for (Pointer& p : pointers_)
    if (p.id < 0) {
      p = Pointer{};
      p.id = id;
      return &p;
    }
  return nullptr;
}

void UiPointers::Reset() {
  for (Pointer& p : pointers_) {
    if (Selectable* s = p.pressed.get()) s->SetPressed(false);
    p = Pointer{};
  }
  if (Selectable* s = hovered_.get()) s->SetHovered(false);
  hovered_.Reset();
}

void UiPointers::Press(UiSystem& ui, Pointer& pointer, Vec2 position) {
  pointer.pressPosition = position;
  pointer.lastPosition = position;
  pointer.dragging = false;
  pointer.pressed.Reset();
  pointer.scroll.Reset();
  std::optional<UiHit> hit = ui.HitTest(position);
  if (!hit) return;
  const GameObject& object = hit->graphic->gameObject();
  // Recorded before the widget checks, so a press on plain content or on a disabled widget can
  // still drag the scroll view.
  pointer.scroll.Reset(Handler<ScrollView>(object));
  Selectable* widget = Handler<Selectable>(object);
  // A widget that is not interactable stops the press here; widgets further up are not tried.
  if (!widget || !widget->IsInteractable()) return;
  pointer.pressed.Reset(widget);
  widget->SetPressed(true);
  if (EventRouter* router = ui.currentRouter()) router->SetSelected(widget);
  // Focusing may have run game code that disabled the widget.
  if (pointer.pressed && widget->IsInteractable()) widget->OnPointerDown(position);
}

void UiPointers::Move(Pointer& pointer, Vec2 position) {
  if (position == pointer.lastPosition) return;
  const Vec2 delta = position - pointer.lastPosition;
  // Updated before the early returns, so a later delta covers just the newest step.
  pointer.lastPosition = position;
  Selectable* widget = pointer.pressed.get();
  // A widget that captures drags keeps the pointer even while it is not interactable, and the
  // scroll view does not move.
  if (widget && widget->capturesDrag()) {
    if (widget->IsInteractable()) widget->OnDrag(position);
    return;
  }
  ScrollView* scroll = pointer.scroll.get();
  if (!scroll || !scroll->isActiveAndEnabled()) return;
  if (!pointer.dragging) {
    // Pressed at (100, 100), a move to (106, 100) is 6 pixels and does nothing; reaching (112,
    // 100) is 12 and starts the drag. That first scroll covers the full 12 pixels, so the content
    // catches up with the pointer.
    if (glm::length(position - pointer.pressPosition) <= kDragThreshold) return;
    pointer.dragging = true;
    if (widget) widget->SetPressed(false);
    // With no widget held, Release finds nothing to click.
    pointer.pressed.Reset();
    scroll->ScrollByScreenDelta(position - pointer.pressPosition);
    return;
  }
  scroll->ScrollByScreenDelta(delta);
}

void UiPointers::Release(UiSystem& ui, Pointer& pointer, Vec2 position) {
  Selectable* widget = pointer.pressed.get();
  // The slot is freed before the callbacks run, so a Reset made from a click finds no press here.
  pointer = Pointer{};
  if (!widget) return;
  widget->SetPressed(false);
  // The hit test is repeated at the release point: sliding off the widget before letting go gives
  // no click.
  if (widget->IsInteractable() && WidgetAt(ui, position) == widget) widget->OnPointerClick();
}

void UiPointers::Hover(UiSystem& ui, const UiInput& input) {
  Selectable* now = input.pointerPresent ? WidgetAt(ui, input.pointerPosition) : nullptr;
  Selectable* before = hovered_.get();
  // No calls while the hovered widget stays the same; on a change the old one is cleared before
  // the new one is set.
  if (now == before) return;
  if (before) before->SetHovered(false);
  hovered_.Reset(now);
  if (now) now->SetHovered(true);
}

void UiPointers::Process(UiSystem& ui, const UiInput& input) {
  // The mouse.
  if (input.pointerPresent) {
    // A slot is created just on a press, so a release without one is ignored. Press and release in
    // the same frame still make a full click.
    Pointer* mouse = Slot(0, input.pointerPressed);
    if (input.pointerPressed && mouse) Press(ui, *mouse, input.pointerPosition);
    if (mouse) Move(*mouse, input.pointerPosition);
    if (input.pointerReleased && mouse) Release(ui, *mouse, input.pointerPosition);
    if (input.scrollDelta.y != 0.0f)
      if (std::optional<UiHit> hit = ui.HitTest(input.pointerPosition))
        if (ScrollView* scroll = Handler<ScrollView>(hit->graphic->gameObject()))
          scroll->ScrollByWheel(input.scrollDelta.y);
  } else if (Pointer* mouse = Slot(0, false)) {
    if (Selectable* widget = mouse->pressed.get()) widget->SetPressed(false);
    *mouse = Pointer{};  // the mouse went away: its press is forgotten
  }
  Hover(ui, input);
  // Touches.
  for (int i = 0; i < input.touchCount; ++i) {
    const UiTouch& touch = input.touches[static_cast<std::size_t>(i)];
    // Finger 0 becomes id 1, as 0 is the mouse and -1 marks a free slot.
    const int id = 1 + touch.fingerId;
    // A finger without a slot is skipped until it begins a new touch.
    Pointer* pointer = Slot(id, touch.phase == UiTouchPhase::Began);
    if (!pointer) continue;
    if (touch.phase == UiTouchPhase::Began) Press(ui, *pointer, touch.position);
    else Move(*pointer, touch.position);
    // Move has already run for an ended touch, so a last jump past the threshold scrolls instead
    // of clicking.
    if (touch.phase == UiTouchPhase::Ended) Release(ui, *pointer, touch.position);
  }
}

}  // namespace engine
