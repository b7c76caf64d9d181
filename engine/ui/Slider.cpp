/*
 * Maps a value in a range to a fraction of a track, and back from pointer and navigation input.
 * Changes made through SetValue are clamped, drawn and then announced, in that order, and input
 * goes through it too. UpdateVisuals shows the value purely by moving the anchors of the fill and
 * handle inside their parents, so a resized track needs no new call. Focus, tinting and enabling
 * come from Selectable, whose overridden hooks must still be called.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"

namespace engine {

void Slider::Register(TypeRegistry& registry) {
  registry.Enum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                     {"RightToLeft", SliderDirection::RightToLeft},
                                                     {"BottomToTop", SliderDirection::BottomToTop},
                                                     {"TopToBottom", SliderDirection::TopToBottom}});
  registry.Component<Slider, Selectable>("Slider")
      .Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("value", &Slider::value_)
      .Field("direction", &Slider::direction_)
      .Field("fillRect", &Slider::fillRect_)
      .Field("handleRect", &Slider::handleRect_)
      .Field("onValueChanged", &Slider::valueChangedBindings_)
      .Method("SetValue", &Slider::SetValue);
}

// Sorts the bounds before clamping, because content can set minValue and maxValue directly,
// without SetRange, and std::clamp requires low <= high.
float Slider::Clamped(float value) const {
  float v = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (wholeNumbers_) v = static_cast<float>(RoundToInt(v));
  return v;
}

// Runs the bindings from content before the listeners added in code. Callers update value_ and the
// visuals first, so a handler that reads the slider sees the new state.
void Slider::Notify() {
  InvokeBindings(valueChangedBindings_, MethodArg{value_}, gameObject(), "onValueChanged");
  onValueChanged_(value_);
}

void Slider::SetValue(float value) {
  const float next = Clamped(value);
  // Compares the clamped value, so pushing against an end raises nothing, and a handler that sets
  // the same value again does not recurse.
  if (next == value_) return;
  value_ = next;
  UpdateVisuals();
  Notify();
}

// Redraws even when the value is unchanged, and raises no event.
void Slider::SetValueWithoutNotify(float value) {
  value_ = Clamped(value);
  UpdateVisuals();
}

void Slider::SetRange(float minValue, float maxValue) {
  minValue_ = std::min(minValue, maxValue);
  maxValue_ = std::max(minValue, maxValue);
  // Pulls the value into the new range and notifies only if that changed it.
  SetValue(value_);
  // Needed even when the value stayed the same, because its fraction moves: 5 is at 0.5 in 0 to 10
  // but at 0.25 in 0 to 20.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  // Rounds the current value when whole numbers are switched on, notifying if it changes.
  SetValue(value_);
}

float Slider::normalizedValue() const {
  const float span = maxValue_ - minValue_;
  // An empty range reads 0 and avoids a division by zero.
  return span == 0.0f ? 0.0f : std::clamp((value_ - minValue_) / span, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetDirection(SliderDirection direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
  fillRect_.Reset(fill);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  handleRect_.Reset(handle);
  UpdateVisuals();
}

// Consumes steps along the slider's axis, even at the end of the range, so focus does not jump
// away there. Steps across the axis return false and are left to move focus.
bool Slider::OnNavigate(NavDirection direction) {
  const bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
  const bool along = horizontal ? (direction == NavDirection::Left || direction == NavDirection::Right)
                                : (direction == NavDirection::Up || direction == NavDirection::Down);
  if (!along || !IsInteractable()) return false;
  const bool towardsEnd = direction == NavDirection::Right || direction == NavDirection::Up;
  const bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
  // One unit for whole numbers, else a tenth of the range: 0.5 for a range of 5.
  const float step = wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f;
  // For RightToLeft, Left gives towardsEnd false and reversed true; they differ, so the value goes
  // up, matching the handle's move to the left.
  SetValue(value_ + (towardsEnd != reversed ? step : -step));
  return true;
}

// The value under the pointer along the handle's travel area (the handle's parent, else the
// fill's parent, else the slider itself).
void Slider::SetValueFromScreen(Vec2 screen) {
  if (!IsInteractable()) return;
  const GameObject* area = &gameObject();
  if (RectTransform* handle = handleRect_.get(); handle && handle->gameObject().parent())
    area = handle->gameObject().parent();
  else if (RectTransform* fill = fillRect_.get(); fill && fill->gameObject().parent())
    area = fill->gameObject().parent();
  const UiNode node = UiNode::Of(*area);
  Vec2 local;
  // Leaves the value alone when the screen point cannot be brought into the area's space.
  if (!node.ToLocal(screen, local)) return;
  const bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
  const float extent = horizontal ? node.rect.width() : node.rect.height();
  if (extent <= 0.0f) return;
  // Measured from rect.min because local coordinates start at the pivot: in an area from -100 to
  // 100, local x 50 gives 150 / 200 = 0.75.
  float t = horizontal ? (local.x - node.rect.min.x) / extent : (local.y - node.rect.min.y) / extent;
  t = std::clamp(t, 0.0f, 1.0f);
  // Mirrors the fraction for the reversed directions, so 0.75 becomes 0.25.
  if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
  const bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
  if (RectTransform* fill = fillRect_.get()) {
    Vec2 min(0.0f), max(1.0f);
    // References into min and max let the same code below serve both axes.
    float& start = horizontal ? min.x : min.y;
    float& end = horizontal ? max.x : max.y;
    // The fill grows from the end where the value is lowest: at n = 0.3 it spans 0 to 0.3, or 0.7
    // to 1 when reversed.
    if (reversed) start = 1.0f - n;
    else end = n;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect_.get()) {
    const float at = reversed ? 1.0f - n : n;
    // Both anchors share one point along the axis, so the handle's sizeDelta sets its length
    // there, while across the axis it stretches with its parent.
    handle->SetAnchors(horizontal ? Vec2(at, 0.0f) : Vec2(0.0f, at), horizontal ? Vec2(at, 1.0f) : Vec2(1.0f, at));
  }
}

void Slider::OnCreate() {
  Selectable::OnCreate();
  // Brings a value loaded from content into range without notifying, as creation is not a change.
  value_ = Clamped(value_);
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

}  // namespace engine
