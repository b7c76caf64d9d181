/*
 * Turns anchors, pivot and size into a rectangle and keeps the Transform's local x and y in step
 * with it. Resolve does the work; the queries reach it by asking UiNode for the object's node, so
 * they read a freshly computed place. The pair synced_ and written_ tells the element's own writes
 * from moves made elsewhere.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiNode.h"

namespace engine {

// synced_ and written_ are left at their defaults, so a copy's first Resolve places its Transform
// from anchoredPosition_ instead of adopting a position.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_) {}

void RectTransform::Register(TypeRegistry& registry) {
  registry.Component<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
}

UiRect RectTransform::Resolve(const UiRect& parentRect) const {
  const Vec2 parentSize = parentRect.size();
  const Vec2 boxMin = parentRect.min + anchorMin_ * parentSize;
  const Vec2 boxMax = parentRect.min + anchorMax_ * parentSize;
  const Vec2 reference = glm::mix(boxMin, boxMax, pivot_);
  Transform& t = transform();
  const Vec3 local = t.localPosition();
  // A local x or y that differs from what was last written was set from outside: adopt it.
  if (synced_ && (local.x != written_.x || local.y != written_.y))
    anchoredPosition_ = Vec2(local.x, local.y) - reference;
  const Vec2 place = reference + anchoredPosition_;
  // z is passed through, as the layout owns only x and y.
  if (!synced_ || place.x != local.x || place.y != local.y) t.SetLocalPosition(Vec3(place, local.z));
  written_ = place;
  synced_ = true;
  const Vec2 size = boxMax - boxMin + sizeDelta_;
  // With size 100 and pivot 0.25 on an axis, this runs from -25 to 75.
  return UiRect{-pivot_ * size, (Vec2(1.0f) - pivot_) * size};
}

Vec2 RectTransform::anchoredPosition() const {
  // Called for its side effect: computing the node takes in an outside move before the field is
  // read.
  UiNode::Of(gameObject());
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  // Any outside move not yet taken in is overridden by this call.
  anchoredPosition_ = position;
  const Vec3 local = transform().localPosition();
  // Marks the current position as already seen; otherwise the next Resolve would take it for an
  // outside move and replace the new value.
  written_ = Vec2(local.x, local.y);
}

UiRect RectTransform::rect() const { return UiNode::Of(gameObject()).rect; }

void RectTransform::SetSize(Vec2 size) {
  const GameObject* parent = gameObject().parent();
  const Vec2 parentSize = parent ? UiNode::Of(*parent).rect.size() : Vec2(0.0f);
  // Anchors 0 to 1 under a parent 400 wide need a sizeDelta of -100 for a width of 300.
  sizeDelta_ = size - (anchorMax_ - anchorMin_) * parentSize;
}

void RectTransform::GetWorldCorners(std::array<Vec3, 4>& out) const { UiNode::Of(gameObject()).Corners(out.data()); }

UiRect RectTransform::screenRect() const { return UiNode::Of(gameObject()).ScreenBounds(); }

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  return UiNode::Of(gameObject()).ContainsScreenPoint(screen);
}

void RectTransform::OnCreate() { UiNode::Of(gameObject()); }

}  // namespace engine
