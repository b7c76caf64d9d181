#pragma once
// The physics of one World: a PhysicsWorld whose colliders are the Collider components of the
// world's active objects. Every physics step (the PhysicsStep point of the frame) it brings
// moved, scaled, re-layered or teleported colliders up to date, steps the simulation, writes
// rigid bodies' poses back to their transforms and delivers trigger enter/stay/exit to the
// components of both objects. The same update of moved colliders runs before every query and
// character move, so those always see the transforms as they are. Queries here answer with
// Collider components; see PhysicsWorld for their rules. Main thread only.
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/content/LayerTable.h"
#include "engine/physics/PhysicsHit.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

#include <optional>
#include <span>
#include <vector>

namespace engine {

class Collider;

class PhysicsSystem {
 public:
  // Hooks into `world`'s physics step. `world` must outlive the system; one system per world.
  explicit PhysicsSystem(World& world, const LayerTable& layers = LayerTable());
  ~PhysicsSystem();
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The system of `world`, or null when the program made none.
  static PhysicsSystem* Of(const World& world);

  World& world() const { return world_; }
  PhysicsWorld& physics() { return physics_; }
  const LayerTable& layers() const { return physics_.Layers(); }
  void SetLayerTable(const LayerTable& table) { physics_.SetLayerTable(table); }

  // ---- Queries (see PhysicsWorld for the rules) --------------------------------------------
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask);
  std::optional<RaycastHit> LineTest(const Vec3& from, const Vec3& to, LayerMask mask);
  QueryCount RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                        std::span<RaycastHit> hits);
  QueryCount SweepSphereAll(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, LayerMask mask,
                            std::span<RaycastHit> hits);
  // Colliders overlapping the sphere, in creation order.
  QueryCount OverlapSphere(const Vec3& center, float radius, LayerMask mask, std::span<Collider*> colliders);

  // Brings every collider whose transform or layer changed since the last sync up to date (runs
  // by itself before each query, move and step). Costs nothing for colliders that did not move.
  void SyncTransforms();

 private:
  friend class Collider;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  // Adds a bound collider whose transform or layer changed to the next sync (once).
  void Queue(Collider& collider);
  void OnPhysicsStep();
  void DeliverTriggers();
  std::span<PhysicsHit> Scratch(std::size_t size);
  QueryCount Convert(QueryCount count, std::span<RaycastHit> hits);

  World& world_;
  PhysicsWorld physics_;
  PhaseHookId hook_ = 0;
  std::vector<Collider*> colliders_;  // bound colliders; each knows its index here
  std::vector<Collider*> moved_;      // bound colliders to sync, in the order they changed
  std::vector<PhysicsHit> scratchHits_;
  std::vector<ColliderId> scratchIds_;
};

}  // namespace engine
