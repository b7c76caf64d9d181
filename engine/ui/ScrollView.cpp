/*
 * Scrolls by moving the content's anchored position, and derives the normalised position from
 * screen bounds on every call, so no scroll offset is stored that could go stale. Wheel input
 * becomes a pixel drag, a drag becomes a change of position, and SetVerticalNormalizedPosition
 * does the clamping, the move and the event for them all.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"

namespace engine {

void ScrollView::Register(TypeRegistry& registry) {
  registry.Component<ScrollView>("ScrollView")
      .Field("content", &ScrollView::content_)
      .Field("viewport", &ScrollView::viewport_)
      .Field("scrollSensitivity", &ScrollView::scrollSensitivity_)
      .Method("SetVerticalNormalizedPosition", &ScrollView::SetVerticalNormalizedPosition);
}

bool ScrollView::Bounds(UiRect& viewport, UiRect& content) const {
  const RectTransform* c = content_.get();
  if (!c) return false;
  const RectTransform* v = viewport_.get();
  viewport = v ? v->screenRect() : UiNode::Of(gameObject()).ScreenBounds();
  content = c->screenRect();
  return true;
}

float ScrollView::verticalNormalizedPosition() const {
  UiRect viewport, content;
  if (!Bounds(viewport, content)) return 0.0f;
  const float excess = content.height() - viewport.height();
  if (excess <= 0.0f) return content.max.y >= viewport.max.y - 1e-3f ? 1.0f : 0.0f;
  // With a viewport 100 high and content 300 high the excess is 200; content whose bottom lies 50
  // below the viewport's bottom reads 0.25.
  return (viewport.min.y - content.min.y) / excess;
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
  UiRect viewport, content;
  if (!Bounds(viewport, content)) return;
  const float excess = content.height() - viewport.height();
  if (excess <= 0.0f) return;
  const float target = std::clamp(position, 0.0f, 1.0f);
  const float before = (viewport.min.y - content.min.y) / excess;
  const float wantedBottom = viewport.min.y - target * excess;
  const float deltaPixels = wantedBottom - content.min.y;
  if (std::abs(deltaPixels) < 1e-4f) return;
  // Screen pixels to the content's parent space (where its anchored position lives).
  RectTransform& moved = *content_;
  const GameObject* parent = moved.gameObject().parent();
  // Without a parent the identity node makes local units equal to pixels.
  const UiNode parentNode = parent ? UiNode::Of(*parent) : UiNode{};
  const glm::mat2 linear = parentNode.linear();
  // A parent scaled to almost nothing has no usable inverse, so the content stays put.
  if (std::abs(glm::determinant(linear)) < 1e-8f) return;
  const Vec2 local = glm::inverse(linear) * Vec2(0.0f, deltaPixels);
  // Reading through anchoredPosition() first takes in any outside move of the content, which the
  // setter would otherwise override.
  moved.SetAnchoredPosition(moved.anchoredPosition() + local);
  // Raised after the move, so listeners that query the view see the new place.
  if (std::abs(target - before) > 1e-6f) onValueChanged_(target);
}

void ScrollView::ScrollByScreenDelta(Vec2 pixels) {
  UiRect viewport, content;
  if (!Bounds(viewport, content)) return;
  const float excess = content.height() - viewport.height();
  if (excess <= 0.0f) return;
  // Dragging up lowers the position: 50 pixels with an excess of 200 takes off 0.25.
  SetVerticalNormalizedPosition(verticalNormalizedPosition() - pixels.y / excess);
}

// The minus sign makes positive notches move the content down, which reveals its upper part.
void ScrollView::ScrollByWheel(float notches) { ScrollByScreenDelta(Vec2(0.0f, -notches * scrollSensitivity_)); }

}  // namespace engine
