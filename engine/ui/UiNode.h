#pragma once
// UiNode: where one UI element is this moment: its rectangle in its own space (canvas units)
// and the matrix from that space to screen pixels (origin at the bottom left). Computed from
// the element's canvas down through its ancestors; computing a node also brings each
// RectTransform on the way up to date with its parent (see RectTransform.h).
//
// An object without a RectTransform covers its parent's rectangle, placed by its Transform.
// An object under no canvas is placed from the origin with a zero-sized parent rectangle.
#include "engine/core/MathUtil.h"
#include "engine/ui/UiRect.h"

namespace engine {

class GameObject;
class Canvas;

struct UiNode {
  Mat4 toScreen{1.0f};
  UiRect rect;

  // The node of `object`, computed from its root canvas down. O(depth).
  static UiNode Of(const GameObject& object);
  // The node of `child` whose parent's node is `parent` (one step down; used by tree walks).
  static UiNode Child(const UiNode& parent, const GameObject& child);

  // A point of the element's space in screen pixels (the element's z = 0 plane, projected).
  Vec2 ToScreen(Vec2 local) const;
  // The element-space point under screen point `screen`; false when the element is seen edge-on.
  bool ToLocal(Vec2 screen, Vec2& local) const;
  // The projected linear part: element-space (x, y) directions to screen pixels.
  glm::mat2 linear() const;
  // Pixels per canvas unit of the element (the square root of the projected area scale).
  float pixelScale() const;
  // Corners of `rect` in pixels: bottom-left, top-left, top-right, bottom-right.
  void Corners(Vec3 out[4]) const;
  // The screen-aligned bounds of the corners, in pixels.
  UiRect ScreenBounds() const;
  // True when `screen` lies inside `rect` as seen on screen.
  bool ContainsScreenPoint(Vec2 screen) const;
};

// The outermost Canvas on `object` or its ancestors (the canvas that lays it out), or nullptr.
Canvas* RootCanvasOf(const GameObject& object);

}  // namespace engine
