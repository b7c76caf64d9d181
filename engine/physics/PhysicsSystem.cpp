/*
 * Connects a World's colliders to its physics simulation. In the physics phase of a frame it steps
 * the simulation, copies body poses back to their colliders and then delivers trigger events to
 * components. Moved colliders wait in a queue that the simulation drains through the sync hook.
 * Queries run into reusable scratch buffers, whose owner pointers are then turned back into
 * Collider pointers. Each collider's binding stores its list index and queued flag, which must
 * stay in step with the lists here.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// A function-local static is built on first use, so callers need not care about initialization
// order. It holds raw pointers, which each system's destructor removes.
std::vector<std::pair<const World*, PhysicsSystem*>>& Systems() {
  static std::vector<std::pair<const World*, PhysicsSystem*>> systems;
  return systems;
}

// Valid only if the owner handle was stored as a Collider pointer. A class with several bases,
// such as MeshCollider, may have another address for its other base.
Collider* ColliderOf(void* user) { return static_cast<Collider*>(user); }

RaycastHit ToHit(const PhysicsHit& hit) {
  return RaycastHit{hit.point, hit.normal, hit.distance, ColliderOf(hit.user)};
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world, const LayerTable& layers) : world_(world) {
  // Looked up before this system is added, or it would find itself. A second system is still
  // listed, but Of returns the first match.
  if (Of(world) != nullptr) LogError("physics: a second physics system for one world; the first stays in use");
  Systems().emplace_back(&world, this);
  physics_.SetLayerTable(layers);
  physics_.SetSyncHook([this] { SyncTransforms(); });
  hook_ = world_.AddPhaseHook(FramePhase::PhysicsStep, [this] { OnPhysicsStep(); });
}

PhysicsSystem::~PhysicsSystem() {
  // The hooks capture this, so the phase hook must go before the object does.
  world_.RemovePhaseHook(hook_);
  // Colliders that outlive the system (the world is torn down later) must not reach back.
  for (Collider* collider : colliders_) collider->Forget();
  auto& systems = Systems();
  // Matching on both world and system leaves another system's entry for the same world in place.
  systems.erase(std::remove(systems.begin(), systems.end(), std::pair<const World*, PhysicsSystem*>(&world_, this)),
                systems.end());
}

PhysicsSystem* PhysicsSystem::Of(const World& world) {
  for (const auto& [owner, system] : Systems()) {
    if (owner == &world) return system;
  }
  return nullptr;
}

void PhysicsSystem::Register(Collider& collider) {
  // The size before the push is the slot the collider is about to take.
  collider.binding_.index = colliders_.size();
  colliders_.push_back(&collider);
  // A collider is queued at most once, so this keeps queueing free of allocation.
  moved_.reserve(colliders_.capacity());
}

void PhysicsSystem::Unregister(Collider& collider) {
  if (collider.binding_.queued) {
    // A pointer left in the queue would be followed by the next sync, even if the collider is gone
    // by then.
    moved_.erase(std::find(moved_.begin(), moved_.end(), &collider));
    collider.binding_.queued = false;
  }
  const std::size_t index = collider.binding_.index;
  Collider* last = colliders_.back();
  // Fills the gap with the last collider instead of shifting the rest. Removing B from A, B, C, D
  // gives A, D, C, and D's index becomes 1. If the collider is itself last, this assigns it to its
  // own slot. List order is therefore not stable.
  colliders_[index] = last;
  last->binding_.index = index;
  colliders_.pop_back();
}

// Neither checks nor sets the queued flag; the caller must do both, as Unregister erases only one
// entry.
void PhysicsSystem::Queue(Collider& collider) { moved_.push_back(&collider); }

// Pushing a pose changes no transform, so the list cannot grow while it is walked; the index
// loop keeps that safe regardless.
void PhysicsSystem::SyncTransforms() {
  for (std::size_t i = 0; i < moved_.size(); ++i) {
    Collider* collider = moved_[i];
    collider->binding_.queued = false;
    collider->PushPose();
  }
  moved_.clear();
}

void PhysicsSystem::OnPhysicsStep() {
  physics_.Step(world_.time().fixedDelta);  // pushes moved colliders first
  // PullPose must not register or unregister colliders, which would invalidate this loop. Poses
  // are read back before triggers are delivered, so hooks see where this step left the bodies.
  for (Collider* collider : colliders_) {
    if (collider->isBody()) collider->PullPose();
  }
  DeliverTriggers();
}

// Each event goes to every component of the trigger's object, then of the other's, while both
// colliders are still in the world and the receiving object is active (enabled or not). A
// hook that disables either collider or deactivates an object stops what is left of it.
void PhysicsSystem::DeliverTriggers() {
  auto live = [this](ColliderId id) { return physics_.IsEnabled(id); };
  for (const TriggerEvent& event : physics_.TriggerEvents()) {
    // The ids are checked before the owner pointers are used, because a hook run for an earlier
    // event may have removed either collider.
    if (!live(event.trigger) || !live(event.other)) continue;
    Collider& trigger = *ColliderOf(event.triggerUser);
    Collider& other = *ColliderOf(event.otherUser);
    const std::pair<GameObject*, Collider*> receivers[] = {{&trigger.gameObject(), &other},
                                                           {&other.gameObject(), &trigger}};
    for (const auto& [object, about] : receivers) {
      const auto& components = object->components();
      // The size is read anew on each pass and no iterator is held, as a hook may add components.
      for (std::size_t i = 0; i < components.size(); ++i) {
        // Leaves only this receiver's loop. If just this object went inactive, the other one still
        // gets the event; if a collider is gone, the same test stops the other at once.
        if (!live(event.trigger) || !live(event.other) || !object->activeInHierarchy()) break;
        Component& component = *components[i];
        if (component.destroyPending()) continue;
        switch (event.phase) {
          case TriggerPhase::Enter: component.OnTriggerEnter(*about); break;
          case TriggerPhase::Stay: component.OnTriggerStay(*about); break;
          case TriggerPhase::Exit: component.OnTriggerExit(*about); break;
        }
      }
    }
  }
}

std::span<PhysicsHit> PhysicsSystem::Scratch(std::size_t size) {
  // Growing may move the buffer, so a span from an earlier call must not be kept.
  if (scratchHits_.size() < size) scratchHits_.resize(size);
  // The span has the requested size even when the buffer is larger, so a caller with room for 4
  // gets at most 4 hits and a correct truncation result.
  return std::span<PhysicsHit>(scratchHits_.data(), size);
}

QueryCount PhysicsSystem::Convert(QueryCount count, std::span<RaycastHit> hits) {
  // Stays in bounds because the query was given a scratch span of the same size as `hits`.
  for (std::size_t i = 0; i < count.written; ++i) hits[i] = ToHit(scratchHits_[i]);
  return count;
}

std::optional<RaycastHit> PhysicsSystem::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 LayerMask mask) {
  const std::optional<PhysicsHit> hit = physics_.Raycast(origin, direction, maxDistance, mask.bits);
  return hit ? std::optional<RaycastHit>(ToHit(*hit)) : std::nullopt;
}

std::optional<RaycastHit> PhysicsSystem::LineTest(const Vec3& from, const Vec3& to, LayerMask mask) {
  const std::optional<PhysicsHit> hit = physics_.LineTest(from, to, mask.bits);
  return hit ? std::optional<RaycastHit>(ToHit(*hit)) : std::nullopt;
}

QueryCount PhysicsSystem::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                                     std::span<RaycastHit> hits) {
  return Convert(physics_.RaycastAll(origin, direction, maxDistance, mask.bits, Scratch(hits.size())), hits);
}

QueryCount PhysicsSystem::SweepSphereAll(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                                         LayerMask mask, std::span<RaycastHit> hits) {
  return Convert(physics_.SweepSphereAll(origin, radius, direction, maxDistance, mask.bits, Scratch(hits.size())),
                 hits);
}

QueryCount PhysicsSystem::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                        std::span<Collider*> colliders) {
  if (scratchIds_.size() < colliders.size()) scratchIds_.resize(colliders.size());
  const QueryCount count =
      physics_.OverlapSphere(center, radius, mask.bits, std::span<ColliderId>(scratchIds_.data(), colliders.size()));
  // Only the written ids are resolved; entries past them are left over from earlier queries.
  for (std::size_t i = 0; i < count.written; ++i) colliders[i] = ColliderOf(physics_.User(scratchIds_[i]));
  return count;
}

}  // namespace engine
