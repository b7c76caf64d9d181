#pragma once
// GameObject: a node of a scene. It owns its components and its children; its scene (or, for a
// template, its owner) owns it. Name, one tag, a layer 0-31, an active-self flag; whether it is
// active in the hierarchy is derived (active itself, all ancestors active, and in a scene).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

class GameObject : public Trackable {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return *world_; }
  // Stable for the object's life and never reused.
  std::int64_t instanceId() const { return id_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  // Layers outside 0-31 are refused with a log line.
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return hierarchyActive_; }
  // Immediate: creation/enable or disable hooks run inside this call; deactivation stops the
  // routines of this object's and its descendants' components.
  void SetActive(bool active);
  // True once Destroy was called on it or an ancestor (it still exists until the frame ends).
  bool destroyPending() const { return destroyPending_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject& root();
  Scene* scene() const { return scene_; }

  // Adds a component; if the object is active its creation (and enable) runs inside this call.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component), typeid(T));
    return ref;
  }
  // Adds an already built component of registered dynamic type `type`.
  Component& AddComponent(std::unique_ptr<Component> component, std::type_index type);

  // First component that is a T (base classes and interfaces match), or nullptr.
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroyPending_)
        if (T* typed = dynamic_cast<T*>(c.get())) return typed;
    return nullptr;
  }
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (!c->destroyPending_)
        if (T* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
  }
  // Self first, then descendants depth-first; only objects active in the hierarchy unless
  // includeInactive.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents(out);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  // Self, then each ancestor.
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  friend class Scene;

  void Attach(std::unique_ptr<Component> component, std::type_index type);
  // Moves this object under `parent` (nullptr: its scene's roots). False if that would make a
  // cycle or the parent is in another world.
  bool Reparent(GameObject* parent);
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  std::vector<std::unique_ptr<GameObject>>& Siblings();

  World* world_;
  std::int64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool hierarchyActive_ = false;  // maintained by World::RefreshActivity
  Transform transform_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

// Component::GetComponent forwards to its object.
template <typename T>
T* Component::GetComponent() const {
  return gameObject().GetComponent<T>();
}

}  // namespace engine
