/*
 * Places a UI element by composing one parent-to-child step per level. Of collects the ancestors,
 * starts from the outermost canvas, or from the topmost object under a default node, and applies
 * Child downwards. Child yields both the rectangle and the matrix, so a parent must be computed
 * before its children. The other methods read that result, mapping between element space and
 * pixels by the x and y parts of toScreen.
 */
#include "engine/ui/UiNode.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr int kMaxDepth = 128;

// Scale acts first, then rotation, then translation, all within the parent's space.
Mat4 LocalMatrix(const Transform& t) {
  return glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(Mat4(1.0f), t.localScale());
}

}  // namespace

Canvas* RootCanvasOf(const GameObject& object) {
  Canvas* found = nullptr;
  // Keeps overwriting the result on the way up, so the outermost canvas wins over nested ones.
  for (const GameObject* o = &object; o; o = o->parent())
    if (Canvas* canvas = o->GetComponent<Canvas>()) found = canvas;
  return found;
}

UiNode UiNode::Child(const UiNode& parent, const GameObject& child) {
  UiNode node;
  if (const RectTransform* rt = child.GetComponent<RectTransform>()) node.rect = rt->Resolve(parent.rect);
  else node.rect = parent.rect;
  node.toScreen = parent.toScreen * LocalMatrix(child.transform());
  return node;
}

UiNode UiNode::Of(const GameObject& object) {
  // The chain from the object up to its root canvas (or its root object), walked back down.
  std::array<const GameObject*, kMaxDepth> chain{};
  int depth = 0;
  int canvasAt = -1;
  for (const GameObject* o = &object; o && depth < kMaxDepth; o = o->parent()) {
    chain[static_cast<std::size_t>(depth)] = o;
    if (o->GetComponent<Canvas>()) canvasAt = depth;
    ++depth;
  }
  UiNode node;
  int start = depth - 1;
  // For object, panel, canvas the depth is 3 and canvasAt is 2: the canvas supplies its own root
  // node and the walk starts at index 1. If the object is the root canvas, start is -1 and no step
  // follows.
  if (canvasAt >= 0) {
    node = chain[static_cast<std::size_t>(canvasAt)]->GetComponent<Canvas>()->RootNode();
    start = canvasAt - 1;
  } else {
    node = Child(UiNode{}, *chain[static_cast<std::size_t>(start)]);
    --start;
  }
  for (int i = start; i >= 0; --i) node = Child(node, *chain[static_cast<std::size_t>(i)]);
  return node;
}

glm::mat2 UiNode::linear() const { return glm::mat2{Vec2(toScreen[0]), Vec2(toScreen[1])}; }

Vec2 UiNode::ToScreen(Vec2 local) const {
  const Vec4 p = toScreen * Vec4(local, 0.0f, 1.0f);
  return Vec2(p.x, p.y);
}

bool UiNode::ToLocal(Vec2 screen, Vec2& local) const {
  // The projected map local (x, y) -> screen (x, y) is affine: columns 0, 1 and 3 of toScreen.
  const glm::mat2 linear = this->linear();
  const float det = glm::determinant(linear);
  // A nearly zero determinant means the element is edge-on or scaled flat, so no inverse exists;
  // local is left untouched.
  if (std::abs(det) < 1e-8f) return false;
  local = glm::inverse(linear) * (screen - Vec2(toScreen[3]));
  return true;
}

// The determinant is the area scale: scales of 2 and 8 give 16, hence 4 pixels per unit. The
// absolute value keeps mirrored elements valid.
float UiNode::pixelScale() const { return std::sqrt(std::abs(glm::determinant(linear()))); }

void UiNode::Corners(Vec3 out[4]) const {
  const Vec2 local[4] = {rect.min, Vec2(rect.min.x, rect.max.y), rect.max, Vec2(rect.max.x, rect.min.y)};
  for (int i = 0; i < 4; ++i) out[i] = Vec3(toScreen * Vec4(local[i], 0.0f, 1.0f));
}

UiRect UiNode::ScreenBounds() const {
  Vec3 corners[4];
  Corners(corners);
  // Seeded with a real corner, so the bounds are right even when every corner is negative.
  UiRect bounds{Vec2(corners[0]), Vec2(corners[0])};
  for (int i = 1; i < 4; ++i) {
    bounds.min = glm::min(bounds.min, Vec2(corners[i]));
    bounds.max = glm::max(bounds.max, Vec2(corners[i]));
  }
  return bounds;
}

bool UiNode::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  // Tested in element space, so a rotated element is hit by its true shape and not by its screen
  // bounds.
  return ToLocal(screen, local) && rect.Contains(local);
}

}  // namespace engine
