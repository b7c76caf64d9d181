#pragma once
// ScrollView: shows a vertical window (the viewport, the scroll view's own rectangle unless
// one is set) onto a taller content rectangle, moved by dragging anywhere on it, by the mouse
// wheel over it, or by setting the vertical normalised position: 1 shows the top of the
// content, 0 its bottom. The content never moves past its ends. Put a RectMask on the
// viewport to clip what lies outside it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

namespace engine {

class TypeRegistry;

class ScrollView : public Component {
 public:
  static void Register(TypeRegistry& registry);

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* content) { content_.Reset(content); }
  void SetViewport(RectTransform* viewport) { viewport_.Reset(viewport); }
  // Pixels the content moves per wheel notch.
  void SetScrollSensitivity(float pixelsPerNotch) { scrollSensitivity_ = pixelsPerNotch; }

  // 1 when the content's top is at the viewport's top, 0 when its bottom is at the viewport's
  // bottom, between in proportion. Content no taller than the viewport reads 1 when its top
  // is at or above the viewport's top, else 0.
  float verticalNormalizedPosition() const;
  // Moves the content to `position` (clamped to [0, 1]); nothing moves while the content is
  // no taller than the viewport. Raises onValueChanged when the position changes.
  void SetVerticalNormalizedPosition(float position);
  // Drags the content by `pixels` (screen pixels; only y is used).
  void ScrollByScreenDelta(Vec2 pixels);
  // Wheel notches: positive shows content further up.
  void ScrollByWheel(float notches);
  Event<float>& onValueChanged() { return onValueChanged_; }

 private:
  // Screen bounds of the viewport and the content; false without content.
  bool Bounds(UiRect& viewport, UiRect& content) const;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  float scrollSensitivity_ = 30.0f;
  Event<float> onValueChanged_;
};

}  // namespace engine
