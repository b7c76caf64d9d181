#pragma once
// One physics world over Bullet: colliders (box, sphere, capsule, static triangle mesh),
// trigger bookkeeping, rigid bodies, character capsules and the queries game code makes.
// Main thread only. Every call taking a ColliderId logs one line and does nothing (or
// returns an empty answer) when the handle is stale.
//
// Queries. Every query takes a layer mask (bit n = layer n) and sees only enabled colliders
// on those layers, triggers included. A ray, line test or sweep never reports the collider
// its origin lies inside (or on); a sweep reports every other collider its sphere overlaps
// at the start at distance 0, with the origin as point and minus the direction as normal.
// Mesh colliders are hit on their front side only. Multi-hit answers hold one hit per
// collider, sorted by distance, ties in collider creation order, and go into caller
// buffers; once scratch storage has grown to the largest answer, queries allocate nothing.
// Directions need not be unit length (they are normalised); an infinite distance reaches
// past every collider. Bad arguments (zero direction, negative distance or radius, NaN) log
// and give no hits.
//
// Synchronisation. The sync hook, when set, runs at the start of every query, character
// move and step, so colliders that follow scene transforms are current for each of them.
#include "engine/physics/ColliderDesc.h"
#include "engine/physics/ColliderId.h"
#include "engine/content/LayerTable.h"
#include "engine/physics/PhysicsHit.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/TriggerEvent.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class btDiscreteDynamicsWorld;

namespace engine {

class BulletContext;
class CharacterMover;
class PhysicsQueries;
class TriggerTracker;
struct ColliderRecord;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // ---- Setup ------------------------------------------------------------------------------

  // Replaces the layer names, ignore-raycast layer and collision matrix; existing colliders
  // are re-filtered at once (overlapping trigger pairs continue as stays).
  void SetLayerTable(const LayerTable& table);
  const LayerTable& Layers() const { return layers_; }
  // World gravity in units per second squared; default (0, -9.81, 0).
  void SetGravity(const glm::vec3& acceleration);
  glm::vec3 Gravity() const;
  // Runs at the start of every query, character move and step (not re-entered).
  void SetSyncHook(std::function<void()> hook) { syncHook_ = std::move(hook); }

  // ---- Colliders --------------------------------------------------------------------------

  // Creates an enabled collider. Logs the reason and returns nullopt for a bad description
  // (layer outside 0-31, non-positive size, radius or mass, mesh without geometry, mesh body).
  std::optional<ColliderId> CreateCollider(const ColliderDesc& desc);
  // Creates an enabled character capsule; same failure rules.
  std::optional<ColliderId> CreateCharacter(const CharacterDesc& desc);
  // Removes the collider. Its trigger pairs vanish without exit events; bodies resting on it
  // wake up. Stale handles are ignored silently, so owners may destroy twice.
  void Destroy(ColliderId id);
  bool Exists(ColliderId id) const;
  std::size_t ColliderCount() const { return liveCount_; }

  // A disabled collider is out of the simulation, queries and triggers (pairs vanish without
  // exit); it keeps its settings and comes back where its pose says.
  void SetEnabled(ColliderId id, bool enabled);
  bool IsEnabled(ColliderId id) const;
  // Places the collider's owner: a teleport for every kind (bodies keep their velocity, moved
  // capsules forget being grounded). A changed scale resizes the shape at once.
  void SetPose(ColliderId id, const PhysicsPose& pose);
  // Owner pose; for bodies as last simulated. Nullopt for stale handles.
  std::optional<PhysicsPose> Pose(ColliderId id) const;
  void SetLayer(ColliderId id, int layer);
  int Layer(ColliderId id) const;  // -1 for stale handles
  void SetUser(ColliderId id, void* user);
  void* User(ColliderId id) const;
  bool IsTrigger(ColliderId id) const;
  bool IsBody(ColliderId id) const;
  bool IsCharacter(ColliderId id) const;

  // ---- Rigid bodies (colliders created with a body) --------------------------------------

  // Linear velocity, units per second.
  void SetVelocity(ColliderId id, const glm::vec3& velocity);
  glm::vec3 Velocity(ColliderId id) const;
  // Angular velocity about world axes, degrees per second.
  void SetAngularVelocity(ColliderId id, const glm::vec3& degreesPerSecond);
  glm::vec3 AngularVelocity(ColliderId id) const;
  // Mass in kilograms [Limit: > 0]; inertia follows the shape.
  void SetMass(ColliderId id, float mass);
  float Mass(ColliderId id) const;
  void SetUseGravity(ColliderId id, bool useGravity);
  // A force (newtons) acting through the next step only: velocity changes by force / mass *
  // step. Forces add up until that step and are then cleared.
  void AddForce(ColliderId id, const glm::vec3& force);
  // As AddForce, applied at world point `point`, so it also turns the body.
  void AddForceAtPosition(ColliderId id, const glm::vec3& force, const glm::vec3& point);
  // Explosion push for the next step: force (normalised(owner position - origin) + up) *
  // strength. At the origin itself the push is straight up.
  void AddPushFrom(ColliderId id, const glm::vec3& origin, float strength);

  // ---- Character capsules -----------------------------------------------------------------

  // Moves the capsule by `displacement` (world units) with sweep and slide; it never passes
  // through a blocker, whatever the length. `deltaSeconds` only sets Velocity. Returns what
  // blocked it.
  CharacterCollisions MoveCharacter(ColliderId id, const glm::vec3& displacement, float deltaSeconds);
  // Whether the last move ended on ground no steeper than the slope limit.
  bool IsGrounded(ColliderId id) const;
  // Last actual displacement / its delta, units per second.
  glm::vec3 CharacterVelocity(ColliderId id) const;

  // ---- Queries ----------------------------------------------------------------------------

  // Nearest hit along the ray within `maxDistance` (units; infinity allowed).
  std::optional<PhysicsHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    std::uint32_t mask);
  // Nearest hit on the segment from `from` to `to`; nothing when they coincide.
  std::optional<PhysicsHit> LineTest(const glm::vec3& from, const glm::vec3& to, std::uint32_t mask);
  // Every collider the ray meets, nearest first (see the rules above).
  QueryCount RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t mask,
                        std::span<PhysicsHit> hits);
  // Every collider a sphere of `radius` [Limit: > 0] meets moving along the ray, start
  // overlaps first at distance 0.
  QueryCount SweepSphereAll(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                            std::uint32_t mask, std::span<PhysicsHit> hits);
  // Every collider overlapping (or touching) the sphere, in creation order. A mesh counts only
  // where the sphere touches its surface.
  QueryCount OverlapSphere(const glm::vec3& center, float radius, std::uint32_t mask, std::span<ColliderId> colliders);

  // ---- Stepping ---------------------------------------------------------------------------

  // Advances the simulation by one step of `deltaSeconds` [Limit: > 0]: sync hook, forces,
  // gravity, contacts, then trigger bookkeeping.
  void Step(float deltaSeconds);
  // The last step's trigger events, by trigger creation then other creation. Colliders
  // destroyed or disabled since still appear; check Exists/IsEnabled before delivering.
  std::span<const TriggerEvent> TriggerEvents() const;

  // The underlying Bullet world, for diagnostics and benchmarks; do not add or remove objects.
  btDiscreteDynamicsWorld& BulletWorld();

 private:
  ColliderRecord* Find(ColliderId id, const char* call) const;
  ColliderRecord* FindBody(ColliderId id, const char* call) const;
  ColliderRecord* FindCharacter(ColliderId id, const char* call) const;
  ColliderRecord& Allocate();
  void AddToWorld(ColliderRecord& record);
  void RemoveFromWorld(ColliderRecord& record);
  void WakeBodiesAround(const ColliderRecord& record);
  void UpdateMassProperties(ColliderRecord& record);
  void RunSyncHook();
  // Validates a query ray and normalises `direction`; returns the length worth casting (0 when
  // the ray cannot reach any collider), or nullopt after logging bad arguments.
  std::optional<float> QueryLength(const glm::vec3& origin, glm::vec3& direction, float maxDistance, float radius,
                                   const char* call);

  LayerTable layers_;
  std::unique_ptr<BulletContext> context_;
  std::unique_ptr<PhysicsQueries> queries_;
  std::unique_ptr<TriggerTracker> triggers_;
  std::unique_ptr<CharacterMover> mover_;
  std::vector<std::unique_ptr<ColliderRecord>> slots_;  // index = handle slot - 1
  std::vector<std::uint32_t> generations_;              // current generation per slot
  std::vector<std::uint32_t> freeSlots_;
  std::uint64_t nextSerial_ = 1;
  std::size_t liveCount_ = 0;
  std::size_t bodyCount_ = 0;  // live colliders with a rigid body
  std::function<void()> syncHook_;
  bool syncing_ = false;
};

}  // namespace engine
