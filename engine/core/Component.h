#pragma once
// Component: behaviour attached to a GameObject. The world calls the hooks below; each states
// when it runs and what exists at that point. Hooks are protected: only the world calls them.
#include <string>
#include <string_view>

#include "engine/core/MethodArg.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class World;
struct TypeInfo;

class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override = default;
  // Copies settings only (used to spawn from templates); the copy is unattached.
  Component(const Component& other) : Trackable(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  // The registered type of this component, or nullptr for an unregistered type.
  const TypeInfo* typeInfo() const { return type_; }
  std::string_view typeName() const;

  bool enabled() const { return enabled_; }
  // Enables or disables; runs OnEnable/OnDisable at once when the object is active.
  void SetEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  // True once Destroy was called on it or its object (it still exists until the frame ends).
  bool destroyPending() const { return destroyPending_; }

  // True while StartRoutine would accept a routine: the object is active and nothing is being destroyed.
  bool CanStartRoutines() const;
  // Starts a routine owned by this component: its first step runs at once, up to its first
  // wait. Refused (logged, empty handle) when the object is inactive or being destroyed.
  RoutineHandle StartRoutine(Routine routine);
  // Stops one routine of this component; stopping a finished routine does nothing. Called from
  // inside the routine itself, its current step runs to its next wait and it never resumes.
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Calls the registered method `method` after `delaySeconds` of scaled time; never synchronous,
  // even at 0. Pending calls survive deactivation and disabling and die with the component.
  void Invoke(std::string_view method, float delaySeconds);
  // As Invoke, then every `repeatSeconds` (> 0) until cancelled.
  void InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
  // Cancels every pending call of `method` on this component (all names when empty).
  void CancelInvoke(std::string_view method = {});
  bool IsInvoking(std::string_view method = {}) const;

  template <typename T>
  T* GetComponent() const;

 public:
  // ---- Hooks: called by the engine only (the world, physics, animation, rendering, UI). ----
  // Creation: once, when the object first becomes active in the hierarchy (inside spawn,
  // add-component or scene load), even if this component is disabled. The parent is already set;
  // every creation of a spawned tree or loaded scene runs before any of its enables and starts.
  virtual void OnCreate() {}
  // Enabled and object active: after creation, on activation of the object or an ancestor, and
  // on SetEnabled(true).
  virtual void OnEnable() {}
  // Leaving the enabled-and-active state, including before destruction of an active component.
  virtual void OnDisable() {}
  // Once, at the next start pass after the component is active and enabled; never inside spawn,
  // so the spawner may configure the copy first. Runs before the first update of any kind.
  virtual void OnStart() {}
  // Every frame while active and enabled (after start), after the physics steps of the frame.
  // Frame updates run group by group, lowest UpdateGroup() first; within a group in creation
  // order. So a stage that must see another stage's results of the same frame (for every
  // object, whatever order they were spawned in) sits in a later group.
  virtual void OnUpdate() {}
  // This component's frame-update group; read once, when it is created. Default 0.
  virtual int UpdateGroup() const { return 0; }
  // Every frame after animation, before rendering.
  virtual void OnLateUpdate() {}
  // Every physics step (Time::deltaTime() is the step) while active, enabled and started.
  virtual void OnFixedStep() {}
  // Trigger contacts, after the physics step, while active (enabled or not). `other` is the
  // collider of the other object.
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerStay(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
  // Root motion of this object's animator. Return true from HandlesRootMotion to receive it
  // (the animator then applies none itself).
  virtual bool HandlesRootMotion() const { return false; }
  virtual void OnRootMotion() {}
  // Immediate-mode GUI pass; may run several times in one frame.
  virtual void OnGui() {}
  // A renderer of this object stopped being seen by every camera.
  virtual void OnBecameInvisible() {}
  // This widget gained keyboard/gamepad focus.
  virtual void OnSelected() {}
  // Once before the component is freed, if it was created. References to it are still valid here.
  virtual void OnDestroyed() {}

 private:
  friend class World;
  friend class GameObject;

  GameObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enabledNotified_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
  bool inStartQueue_ = false;
  int updateGroup_ = 0;  // UpdateGroup() taken at creation
};

}  // namespace engine
