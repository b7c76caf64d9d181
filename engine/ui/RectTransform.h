#pragma once
// RectTransform: the rectangle of a UI element, a component beside the object's Transform.
//
// The parent's rectangle and this element's anchors (fractions of the parent's rectangle)
// give an anchor box; the element's size is the box's size plus sizeDelta. Its pivot (a
// fraction of its own rectangle) sits at the pivot-weighted point of the anchor box plus
// anchoredPosition, in the parent's space. Local scale and rotation are the Transform's.
//
// The Transform's local position mirrors the pivot's place: the element keeps it up to date
// whenever its node is computed (any query, hit test or draw). Moving the Transform's local x
// or y from elsewhere (a tween, game code) moves the element: the next computation takes the
// new position as the anchored position. Before the element's first computation (its
// creation), anchoredPosition wins over the Transform.
//
// Units: canvas units (pixels divided by the canvas's scale factor); screen results in pixels
// with the origin at the bottom left.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/UiRect.h"

namespace engine {

class TypeRegistry;
struct UiNode;

class RectTransform : public Component {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform& other);
  static void Register(TypeRegistry& registry);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  // Fractions of the parent's rectangle, usually in [0, 1]; min <= max per axis.
  void SetAnchorMin(Vec2 anchor) { anchorMin_ = anchor; }
  void SetAnchorMax(Vec2 anchor) { anchorMax_ = anchor; }
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  Vec2 pivot() const { return pivot_; }
  // Fraction of the own rectangle that the position refers to; (0.5, 0.5) is the centre.
  void SetPivot(Vec2 pivot) { pivot_ = pivot; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 delta) { sizeDelta_ = delta; }
  // The pivot's offset from the anchor box's pivot-weighted point, in the parent's space.
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);

  // The rectangle in the element's own space: from -pivot * size to (1 - pivot) * size.
  UiRect rect() const;
  Vec2 size() const { return rect().size(); }
  // Sets sizeDelta so that the rectangle is `size` under the current anchors and parent.
  void SetSize(Vec2 size);

  // The rectangle's corners in pixels (origin bottom left): bottom-left, top-left, top-right,
  // bottom-right, after the scales and rotations of the element and its ancestors.
  void GetWorldCorners(std::array<Vec3, 4>& out) const;
  // The screen-aligned bounds of the world corners, in pixels.
  UiRect screenRect() const;
  // True when screen point `screen` (pixels, origin bottom left) is inside the rectangle.
  bool ContainsScreenPoint(Vec2 screen) const;

  // Creation computes the element's place once, fixing the Transform to anchoredPosition.
  void OnCreate() override;

 private:
  friend struct UiNode;
  // Brings the Transform's local position up to date for `parentRect` (see above) and returns
  // the element's own rectangle.
  UiRect Resolve(const UiRect& parentRect) const;

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  mutable Vec2 anchoredPosition_{0.0f};  // adopts outside moves of the Transform during Resolve
  Vec2 sizeDelta_{100.0f};
  mutable bool synced_ = false;  // the Transform has been written at least once
  mutable Vec2 written_{0.0f};   // the local x, y last written to the Transform
};

}  // namespace engine
