/*
 * Collects a subtree by depth-first recursion and builds a path by climbing the parents, putting
 * each name in front. A root's path is its bare name.
 */
#include "game/common/ObjectTree.h"

#include "engine/core/Transform.h"

void CollectTree(const engine::GameObject& object, std::vector<const engine::GameObject*>& out) {
  out.push_back(&object);
  for (const auto& child : object.children()) CollectTree(*child, out);
}

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* parent = object.transform().parent(); parent; parent = parent->parent())
    path = parent->gameObject().name() + "/" + path;
  return path;
}
