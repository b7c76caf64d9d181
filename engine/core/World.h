#pragma once
// World: the running game. Owns the scenes (and through them every object), the clocks, the
// routine scheduler and the delayed-call queue, and runs the frame (see FramePhase.h). One World
// is current at a time (World::Current()); engine modules reach it through their components.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/DelayedCallQueue.h"
#include "engine/core/FramePhase.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodArg.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class TypeRegistry;

enum class RuntimePlatform { Android, IOS, Desktop };

struct Pose {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

using PhaseHookId = std::uint64_t;

class World {
 public:
  explicit World(TypeRegistry& registry);
  // Destroys every object (their disable and destroyed hooks run). The last world there is then
  // runs its registry's statics resets (TypeRegistry::AddStaticsReset).
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The most recently constructed world that still exists.
  static World& Current();
  static bool HasCurrent();

  TypeRegistry& registry() const { return registry_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  RoutineScheduler& routines() { return routines_; }
  DelayedCallQueue& delayedCalls() { return calls_; }

  // ---- The frame ----
  // Runs one whole frame with `realDeltaSeconds` of real time (capped at time().maxDelta).
  void Tick(double realDeltaSeconds);
  // Starts every active, enabled component that has not started yet, in the order they became
  // ready. Runs inside Tick; scene loads also call it right after building a scene.
  void RunStartPass();
  // Adds a module hook run at `phase` every frame (or every physics step), in order of adding.
  PhaseHookId AddPhaseHook(FramePhase phase, std::function<void()> hook);
  void RemovePhaseHook(PhaseHookId id);

  // ---- Scenes ----
  // Makes an empty scene; the first one made becomes the active scene.
  Scene& CreateScene(std::string name, int buildIndex = -1);
  Scene* activeScene() const { return activeScene_; }
  void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
  // Holds the objects marked to survive scene loads.
  Scene& persistentScene() { return *persistent_; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  Scene* FindScene(std::string_view name) const;
  // Destroys every object of `scene` at once (disable and destroyed hooks run, references
  // empty) and removes the scene. The persistent scene cannot be unloaded.
  void UnloadSceneNow(Scene& scene);
  // Moves `object`'s root (with its whole tree) to the persistent scene.
  void MarkPersistent(GameObject& object);

  // ---- Objects ----
  // A new active object at the origin of the active scene (or under `parent`).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // A new object in no scene, owned by the caller; it never becomes active and its components
  // are never created. Templates are such objects. It must die before the world.
  std::unique_ptr<GameObject> CreateDetachedObject(std::string name);
  // Places a detached object (and its tree) into `scene` as a root, or under `parent`;
  // activation hooks run as usual.
  GameObject& Adopt(std::unique_ptr<GameObject> object, Scene& scene, GameObject* parent = nullptr);

  // Copies `templateObject` (any object, usually a template) with every component's settings and
  // references inside the copy remapped to the copy. With a pose the copy is placed there in world
  // space; without, it keeps the template's own local pose. Under `parent` when given, else in the
  // active scene. All creations of the copy run inside this call, starts never do.
  GameObject* Spawn(const GameObject& templateObject, const std::optional<Pose>& pose = std::nullopt,
                    GameObject* parent = nullptr);
  // Spawns the template's object and returns the copy's matching component.
  template <typename T>
  T* Spawn(const T& templateComponent, const std::optional<Pose>& pose = std::nullopt, GameObject* parent = nullptr) {
    Component* copy = SpawnComponent(templateComponent, pose, parent);
    return copy ? dynamic_cast<T*>(copy) : nullptr;
  }

  // Marks every component of `object`'s tree as not started, so each runs its start again at
  // the next start pass after it is (re)enabled, before its next update of any kind. For pools
  // that reuse copies: a reused copy behaves like a fresh spawn.
  void ResetStarted(GameObject& object);

  // Destroys at the end of the frame (children too); until then it exists and references stay
  // valid. Repeated calls are harmless.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Destroys at once. Not for use while the object's own hooks run.
  void DestroyNow(GameObject& object);

  // Groups spawning and activation so every creation of the batch runs before its enables.
  // Nested batches join the outermost. Scene loaders wrap building a scene in one.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  // ---- Finding (objects active in the hierarchy, in creation order, all loaded scenes) ----
  GameObject* FindWithTag(std::string_view tag) const;
  void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  GameObject* FindByName(std::string_view name) const;
  template <typename T>
  T* FindFirst() const {
    for (Component* c : components_)
      if (c && !c->destroyPending_ && c->object_->activeInHierarchy())
        if (T* typed = dynamic_cast<T*>(c)) return typed;
    return nullptr;
  }
  template <typename T>
  void FindAll(std::vector<T*>& out) const {
    for (Component* c : components_)
      if (c && !c->destroyPending_ && c->object_->activeInHierarchy())
        if (T* typed = dynamic_cast<T*>(c)) out.push_back(typed);
  }

  // ---- Calls by method name ----
  // Calls `method` on every component of `object` that has it (enabled or not), if the object
  // is active. With `required` and no receiver, logs one error line and carries on.
  // Returns the number of receivers.
  int SendMessage(GameObject& object, std::string_view method, const MethodArg& arg = {}, bool required = true);
  // The same on `object` and each active descendant.
  int BroadcastMessage(GameObject& object, std::string_view method, const MethodArg& arg = {}, bool required = true);
  // The same on `object` and each ancestor.
  int SendMessageUpwards(GameObject& object, std::string_view method, const MethodArg& arg = {}, bool required = true);
  // Calls `method` on `component` with `arg`; logs and returns false when it has no such method
  // or the argument does not fit.
  bool CallMethod(Component& component, std::string_view method, const MethodArg& arg = {});

  // ---- Application ----
  bool headless() const { return headless_; }
  void SetHeadless(bool headless) { headless_ = headless; }
  RuntimePlatform platform() const { return platform_; }
  void SetPlatform(RuntimePlatform platform) { platform_ = platform; }
  // Frames per second the windowed loop holds when the display does not pace it (no vsync);
  // 0 or less asks for the default of 60. Headless runs ignore it.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  int objectCount() const;

 private:
  friend class GameObject;
  friend class Component;

  std::unique_ptr<GameObject> CopyTree(const GameObject& from, void* copyMap);
  Component* SpawnComponent(const Component& templateComponent, const std::optional<Pose>& pose, GameObject* parent);
  void RegisterObject(GameObject& object);
  void UnregisterObject(GameObject& object);
  void AttachComponent(GameObject& object, Component& component);
  void RefreshActivity(GameObject& root);
  void RefreshActivityRecursive(GameObject& object, bool parentActive);
  void Disable(Component& component);
  void Reconcile(Component& component);
  void FlushBatch();
  void QueueStart(Component& component);
  void NoteUpdateGroup(Component& component);
  void MergePendingGroups();
  void SetScene(GameObject& object, Scene* scene);
  void DestroySubtreeNow(GameObject& object);
  void ReleaseComponent(Component& component);
  void ProcessDestroyQueue();
  void CompactLists();
  void RunHooks(FramePhase phase);
  void RunFixedStep();
  bool CallResolved(Component& component, const MethodInfo& method, const MethodArg& arg);
  int SendToObject(GameObject& object, std::string_view method, const MethodArg& arg);
  void LogMissingReceiver(std::string_view method, const GameObject& object) const;

  TypeRegistry& registry_;
  Time time_;
  RoutineScheduler routines_{time_};
  DelayedCallQueue calls_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* persistent_ = nullptr;
  Scene* activeScene_ = nullptr;

  std::vector<GameObject*> objects_;    // creation order; null where destroyed
  std::vector<Component*> components_;  // creation order; null where destroyed
  // Components of a frame-update group other than 0, by group, creation order within a group;
  // null where destroyed. New ones wait in groupedPending_ until the next frame-update walk.
  std::vector<Component*> grouped_;
  std::vector<Component*> groupedPending_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> pendingCreate_;
  std::vector<Component*> pendingEnable_;
  std::vector<Component*> scratch_;
  // The lists a batch flush works through, one pair per flush nesting level (a hook may flush a
  // nested batch), kept with their storage so activating pooled copies allocates nothing once
  // the lists have grown. Held by pointer: a nested flush may add a level while outer ones run.
  struct FlushLists {
    std::vector<Component*> creations;
    std::vector<Component*> enables;
  };
  std::vector<std::unique_ptr<FlushLists>> flushLists_;
  std::size_t flushDepth_ = 0;
  // Deferred destructions hold the target's life token: a queued target may be freed earlier
  // (DestroyNow, a scene unload) and must then be skipped without being touched.
  template <typename T>
  struct Queued {
    T* target;
    std::shared_ptr<LifeToken> token;
    bool alive() const { return token->alive; }
  };
  std::vector<Queued<GameObject>> destroyQueue_;
  std::vector<Queued<Component>> destroyComponentQueue_;
  int batchDepth_ = 0;
  bool listsDirty_ = false;
  std::int64_t nextObjectId_ = 1;
  double fixedAccumulator_ = 0.0;

  struct PhaseHook {
    PhaseHookId id;
    std::function<void()> hook;
  };
  std::array<std::vector<PhaseHook>, static_cast<std::size_t>(FramePhase::Count)> hooks_;
  PhaseHookId nextHookId_ = 1;

  bool headless_ = true;
  RuntimePlatform platform_ = RuntimePlatform::Desktop;
  int targetFrameRate_ = 60;
  bool quitRequested_ = false;
  World* previous_ = nullptr;
};

// Shorthands on the current world for game code.
inline void Destroy(GameObject* object) { World::Current().Destroy(object); }
inline void Destroy(Component* component) { World::Current().Destroy(component); }

}  // namespace engine
