#pragma once
// An axis-aligned rectangle given by its minimum (bottom-left) and maximum (top-right) corners.
// UI rectangles are in canvas units in an element's own space, or in pixels with the origin at
// the bottom left of the screen; the function using one says which.
#include <algorithm>

#include "engine/core/MathUtil.h"

namespace engine {

struct UiRect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  static UiRect FromPositionSize(Vec2 position, Vec2 size) { return UiRect{position, position + size}; }
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  // Inclusive of the minimum edges, exclusive of the maximum edges, so neighbours never share a point.
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
  bool Empty() const { return max.x <= min.x || max.y <= min.y; }
  // The overlap of two rectangles; empty (min >= max on some axis) when they do not overlap.
  UiRect Intersect(const UiRect& other) const {
    return UiRect{Vec2(std::max(min.x, other.min.x), std::max(min.y, other.min.y)),
                  Vec2(std::min(max.x, other.max.x), std::min(max.y, other.max.y))};
  }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine
