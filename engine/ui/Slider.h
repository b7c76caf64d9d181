#pragma once
// Slider: a value in [min, max] (whole numbers only when asked), set by dragging along the
// slider or by navigating along its axis while focused (a tenth of the range per step, or 1
// for whole numbers). Whenever the value changes (by the user or SetValue) the onValueChanged
// bindings are called with the new value as the widget's value, then the code listeners;
// setting the value it already has raises nothing. The fill rectangle's anchors cover the
// part from the start to the value; the handle's anchors sit at the value.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBinding.h"

namespace engine {

class TypeRegistry;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  static void Register(TypeRegistry& registry);

  float value() const { return value_; }
  // Clamps (and rounds for whole numbers); raises value-changed when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  // Sets the range (swapped when min > max) and re-clamps the value, notifying if it moved.
  void SetRange(float minValue, float maxValue);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  // (value - min) / (max - min); 0 for an empty range.
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection direction);
  void SetFillRect(RectTransform* fill);
  void SetHandleRect(RectTransform* handle);
  Event<float>& onValueChanged() { return onValueChanged_; }
  std::vector<UiBinding>& valueChangedBindings() { return valueChangedBindings_; }

  void OnPointerDown(Vec2 screen) override { SetValueFromScreen(screen); }
  void OnDrag(Vec2 screen) override { SetValueFromScreen(screen); }
  bool OnNavigate(NavDirection direction) override;
  bool capturesDrag() const override { return true; }
  void OnCreate() override;
  void OnEnable() override;

 private:
  float Clamped(float value) const;
  void SetValueFromScreen(Vec2 screen);
  void UpdateVisuals();
  void Notify();

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  std::vector<UiBinding> valueChangedBindings_;
  Event<float> onValueChanged_;
};

}  // namespace engine
