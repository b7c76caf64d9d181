/*
 * Builds and tears down scene nodes and moves them between the vectors that own them. An object in
 * a scene is held by its parent's children or by its scene's roots; Siblings() picks the list, and
 * reparenting or reordering moves the owning pointer. Registration, component attachment, scene
 * membership and activity are handed to the World, so local fields are set before it is called.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), id_(world.nextObjectId_++), name_(std::move(name)), transform_(*this) {
  world.RegisterObject(*this);
}

GameObject::~GameObject() {
  // Children and components go first so they still see their parent while they die.
  children_.clear();
  components_.clear();
  // Unregistered last, so the world still lists this object while its children and components are
  // destroyed.
  world_->UnregisterObject(*this);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    LogError(fmt::format("object '{}': layer {} is outside 0-31", name_, layer));
    return;
  }
  if (layer_ == layer) return;
  layer_ = layer;
  transform_.TellWatchers();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Without a scene the object can't be active in the hierarchy, so storing the flag is enough.
  if (scene_) world_->RefreshActivity(*this);
}

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, std::type_index type) {
  Component& ref = *component;
  Attach(std::move(component), type);
  return ref;
}

// The reference is taken before the move and stays valid, because only the pointer changes hands.
// Owner and type must be set before AttachComponent, since creation hooks can run inside it. A
// type the component already carries is kept.
void GameObject::Attach(std::unique_ptr<Component> component, std::type_index type) {
  Component& ref = *component;
  ref.object_ = this;
  if (!ref.type_) ref.type_ = world_->registry().Find(type);
  components_.push_back(std::move(component));
  world_->AttachComponent(*this, ref);
}

// A detached root gets one empty list shared by all such objects, so nothing may ever be inserted
// into it.
std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() {
  if (parent_) return parent_->children_;
  static std::vector<std::unique_ptr<GameObject>> none;
  return scene_ ? scene_->roots_ : none;
}

bool GameObject::Reparent(GameObject* parent) {
  if (parent == parent_) return true;
  // The walk starts at the new parent itself, so this also refuses making an object its own
  // parent.
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) {
      LogError(fmt::format("object '{}' cannot become a child of its own descendant", name_));
      return false;
    }
  if (parent && parent->world_ != world_) return false;
  if (!scene_ && !parent_) {
    LogError(fmt::format("object '{}' is detached; adopt it into a scene first", name_));
    return false;
  }
  // Siblings() reads parent_, so the old list must be fetched before parent_ changes.
  auto& from = Siblings();
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
  // Ownership is held here across the erase; erasing the filled pointer would destroy the object.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  parent_ = parent;
  Scene* targetScene = parent ? parent->scene_ : scene_;
  if (parent) parent->children_.push_back(std::move(self));
  else targetScene->roots_.push_back(std::move(self));
  world_->SetScene(*this, targetScene);
  transform_.MarkWorldStale();
  world_->RefreshActivity(*this);
  return true;
}

// Returns 0 both for the first sibling and for an object found in no list.
int GameObject::siblingIndex() const {
  const auto& siblings = const_cast<GameObject*>(this)->Siblings();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  int current = siblingIndex();
  if (siblings.empty()) return;
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  auto self = std::move(siblings[static_cast<std::size_t>(current)]);
  siblings.erase(siblings.begin() + current);
  // The index is the final position, counted after removal: moving A to 2 in A B C D leaves B C D,
  // then gives B C A D.
  siblings.insert(siblings.begin() + index, std::move(self));
}

}  // namespace engine
