#pragma once
// Copies of templates kept for reuse (projectiles, impact effects, bodies). Spawn gives a copy
// at a pose, reusing an idle copy of the same template when there is one; GiveBack deactivates
// the copy at once and keeps it for the next Spawn. A reused copy behaves like a fresh spawn
// for its hooks: enable runs inside Spawn and start runs again at the next start pass, so
// per-use work belongs in the start hook (creation runs once per copy, at its first use).
// A reused copy keeps the field values its last use left; its start must reset them.
// Idle copies wait, inactive, under one holder object of the active scene and die with it when
// that scene is replaced; references to them then read as empty and the pool forgets them.
// Main thread only.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class TypeRegistry;

// One template to prepare copies of when the pool starts (content setting).
struct PoolWarmUp {
  Ref<GameObject> prefab;  // the template
  int count = 0;           // idle copies made at start [Limit: >= 0]
};

class ObjectPool : public Component {
 public:
  std::vector<PoolWarmUp> warmUp;  // templates to prepare copies of at start

  ObjectPool() = default;
  // Copies the settings only; a copy starts with no pooled objects.
  ObjectPool(const ObjectPool& other) : Component(other), warmUp(other.warmUp) {}

  static void Register(TypeRegistry& registry);
  // The first active pool of the world; when there is none, a new one on a persistent object
  // named "ObjectPool".
  static ObjectPool& Get(World& world);

  // A copy of `templ` at `pose` (world space) under `parent` (nullptr: a root of the scene the
  // idle copies wait in, the active scene). Active on return with its enable hooks run; its
  // components start at the next start pass, so configure it before then. Null when `templ` is
  // not a live object.
  GameObject* Spawn(const GameObject& templ, const Pose& pose, GameObject* parent = nullptr);
  // Spawns the template's whole object tree and returns the copy's matching component.
  template <typename T>
  T* Spawn(const T& templateComponent, const Pose& pose, GameObject* parent = nullptr) {
    Component* copy = SpawnComponent(templateComponent, pose, parent);
    return copy ? dynamic_cast<T*>(copy) : nullptr;
  }
  // Gives a copy back: deactivated at once (disable hooks run, routines stop, no update of any
  // kind reaches it) and kept for reuse. Giving back an idle copy again, a destroyed one or null
  // does nothing; an object this pool did not make is destroyed instead, with one log line.
  void GiveBack(GameObject* copy);
  // Makes `count` more idle copies of `templ` now. They run no hook until first used.
  void WarmUp(const GameObject& templ, int count);

  // Copies of `templ` waiting for reuse / handed out and not given back.
  int IdleCount(const GameObject& templ) const;
  int InUseCount(const GameObject& templ) const;

  // Warms up every `warmUp` entry.
  void OnStart() override;
  // Destroys the idle copies; copies in use stay where they are.
  void OnDestroyed() override;

 private:
  struct Copy {
    Ref<GameObject> object;
    std::int64_t id = 0;  // the copy's instance id (still known once it is destroyed)
    bool idle = false;
  };
  struct Bucket {
    std::vector<Copy> copies;  // every live copy made from the template
  };

  Component* SpawnComponent(const Component& templateComponent, const Pose& pose, GameObject* parent);
  // The inactive parent of idle copies, made in the active scene when missing.
  GameObject& Holder();
  Copy* FindCopy(const GameObject& copy);
  void Park(GameObject& copy);

  std::unordered_map<std::int64_t, Bucket> buckets_;           // by template instance id
  std::unordered_map<std::int64_t, std::int64_t> templateOf_;  // copy id -> template id
  Ref<GameObject> holder_;
};

}  // namespace engine
