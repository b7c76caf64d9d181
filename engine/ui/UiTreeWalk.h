#pragma once
// Walks a root canvas's tree in drawing order (parent before children, children in sibling
// order), skipping inactive objects, with each object's node and the clip rectangle (pixels)
// of the RectMasks above and on it. The visitor may not change the object tree.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiNode.h"

namespace engine {

namespace detail {
template <typename Visit>
void WalkUiNode(const GameObject& object, const UiNode& node, const UiRect* clip, Visit& visit) {
  UiRect ownClip;
  const RectMask* mask = object.GetComponent<RectMask>();
  if (mask && mask->isActiveAndEnabled()) {
    ownClip = node.ScreenBounds();
    if (clip) ownClip = ownClip.Intersect(*clip);
    clip = &ownClip;
  }
  visit(object, node, clip);
  for (const auto& child : object.children())
    if (child->activeInHierarchy()) WalkUiNode(*child, UiNode::Child(node, *child), clip, visit);
}
}  // namespace detail

// visit(const GameObject& object, const UiNode& node, const UiRect* clip)
template <typename Visit>
void WalkCanvas(const Canvas& canvas, Visit&& visit) {
  const GameObject& root = canvas.gameObject();
  if (!root.activeInHierarchy()) return;
  detail::WalkUiNode(root, canvas.RootNode(), nullptr, visit);
}

}  // namespace engine
