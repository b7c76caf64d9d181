/*
 * Keeps the colliders of one simulation in a slot table and passes changes, queries and steps on
 * to Bullet. A handle resolves through Find to a record that joins the settings, the Bullet object
 * and any character state. An enabled record is in Bullet's world and a disabled one is not, so
 * code that inserts, removes or refreshes bounds has to look at that flag first. Queries,
 * character moves and steps run the sync hook before they reach Bullet, then hand over to the
 * query, mover or trigger helper. Descriptions are checked before a slot is taken, so a refused
 * one leaves nothing behind.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletContext.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/physics/TriangleMesh.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

bool Finite(float v) { return std::isfinite(v); }
bool Finite(const glm::vec3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
bool Finite(const glm::quat& q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }
bool ValidLayer(int layer) { return layer >= 0 && layer < LayerTable::kLayerCount; }

// Empty when the pose is usable; otherwise why not.
std::string CheckPose(const PhysicsPose& pose) {
  if (!Finite(pose.position)) return "position is not finite";
  // The length test keeps Normalised from dividing by a length near zero. A quaternion that is
  // merely not unit length, such as one of length 2, is accepted and normalised later.
  if (!Finite(pose.rotation) || glm::length(pose.rotation) < 1e-6f) return "rotation is not a usable quaternion";
  if (!Finite(pose.scale)) return "scale is not finite";
  return {};
}

std::string CheckShape(const ShapeDesc& shape) {
  const std::optional<DescProblem> problem = shape.Check();
  return problem ? problem->reason : std::string();
}

std::string CheckBody(const BodyDesc& body) {
  // Zero is refused as well because Bullet treats a body of mass 0 as static, while a record of
  // kind Body is expected to be simulated.
  if (!Finite(body.mass) || body.mass <= 0) return "body mass must be positive";
  // Written as a negated range so that NaN fails too: every comparison with NaN is false, and the
  // negation turns that into an error.
  if (!(body.linearDamping >= 0 && body.linearDamping <= 1)) return "linear damping must be in [0, 1]";
  if (!(body.angularDamping >= 0 && body.angularDamping <= 1)) return "angular damping must be in [0, 1]";
  // Friction has no upper limit here, so infinity would pass the first test and needs the second
  // one.
  if (!(body.friction >= 0) || !Finite(body.friction)) return "friction must not be negative";
  if (!(body.restitution >= 0 && body.restitution <= 1)) return "restitution must be in [0, 1]";
  return {};
}

std::string CheckCharacter(const CharacterDesc& desc) {
  if (const std::optional<DescProblem> problem = desc.Check()) return problem->reason;
  if (!ValidLayer(desc.layer)) return fmt::format("layer {} is outside 0-31", desc.layer);
  return CheckPose(desc.pose);
}

// Expects a pose that CheckPose accepted; position and scale pass through unchanged.
PhysicsPose Normalised(PhysicsPose pose) {
  pose.rotation = glm::normalize(pose.rotation);
  return pose;
}

// Smallest half-dimension of a body's shape: the motion per step beyond which Bullet's
// continuous collision keeps it from passing through thin geometry.
btScalar CcdRadius(const ColliderRecord& record) {
  // A box with half extents (0.5, 0.1, 2) gives 0.1, its thinnest direction. A shape that is none
  // of the three gives 0, which leaves Bullet's continuous collision switched off for the body.
  if (const auto* box = std::get_if<btBoxShape>(&record.bulletShape)) {
    const btVector3 half = box->getHalfExtentsWithMargin();
    return std::min({half.x(), half.y(), half.z()});
  }
  if (const auto* sphere = std::get_if<btSphereShape>(&record.bulletShape)) return sphere->getRadius();
  if (const auto* capsule = std::get_if<btCapsuleShape>(&record.bulletShape)) return capsule->getRadius();
  return 0;
}

struct WakeBodies : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // A sleeping body does not notice that its support has gone, so it is forced awake. Static
    // objects are skipped and keep the sleeping state that AddToWorld gave them.
    if (!object->isStaticOrKinematicObject()) object->activate(true);
    return true;
  }
};

// Distance along the unit ray at which it leaves `box`, or a negative value when it misses.
float ExitDistance(const btVector3& origin, const glm::vec3& direction, const btVector3& min, const btVector3& max) {
  // Intersects the ray with the box one axis at a time, narrowing the stretch from `enter` to
  // `exit` that lies inside all slabs so far. Starting `enter` at 0 rules out boxes behind the
  // origin. From x = 0 along +x, a box spanning x 2 to 5 around the ray gives enter 2 and exit 5,
  // so 5 is returned; a box at x -5 to -2 gives exit -2, below enter, and is a miss.
  float enter = 0.0f;
  float exit = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float o = static_cast<float>(origin[axis]);
    const float lo = static_cast<float>(min[axis]);
    const float hi = static_cast<float>(max[axis]);
    // A ray parallel to this slab never crosses its planes, and dividing could give 0/0. It is
    // either between the planes for its whole length or misses the box.
    if (std::abs(direction[axis]) < 1e-12f) {
      if (o < lo || o > hi) return -1.0f;
      continue;
    }
    float t0 = (lo - o) / direction[axis];
    float t1 = (hi - o) / direction[axis];
    // With a negative direction the far plane comes first: from 10 along -1, the slab 2 to 5 gives
    // t0 = 8 and t1 = 5, which are swapped to 5 and 8.
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
    if (enter > exit) return -1.0f;
  }
  return exit;
}

}  // namespace

// The query and mover helpers are built from the context, so `context_` has to stay declared
// before them: members are constructed in that order and destroyed in reverse.
PhysicsWorld::PhysicsWorld()
    : context_(std::make_unique<BulletContext>()),
      queries_(std::make_unique<PhysicsQueries>(*context_)),
      triggers_(std::make_unique<TriggerTracker>()),
      mover_(std::make_unique<CharacterMover>(*context_)) {
  // Passes the default collision matrix to the context. No collider exists yet, so the
  // re-insertion loop finds nothing to do.
  SetLayerTable(layers_);
}

// Takes the objects out of Bullet while they still exist. `slots_` is destroyed before `context_`,
// so without this the Bullet world would be left with pointers to freed objects.
PhysicsWorld::~PhysicsWorld() {
  for (auto& record : slots_) {
    if (record && record->enabled) RemoveFromWorld(*record);
  }
}

// ---- Setup ----------------------------------------------------------------------------------

void PhysicsWorld::SetLayerTable(const LayerTable& table) {
  layers_ = table;
  std::array<std::uint32_t, 32> rows{};
  for (int layer = 0; layer < LayerTable::kLayerCount; ++layer) rows[layer] = table.CollisionMask(layer);
  // The new masks must be in place before the loop below, because the pair filter runs as each
  // collider is added again. The trigger tracker is not told to forget anything, which lets
  // existing trigger pairs carry on.
  context_->SetLayerCollisions(rows);
  for (auto& record : slots_) {
    if (record && record->enabled) {
      RemoveFromWorld(*record);
      AddToWorld(*record);
    }
  }
}

void PhysicsWorld::SetGravity(const glm::vec3& acceleration) {
  if (!Finite(acceleration)) {
    LogError("physics: SetGravity: gravity is not finite");
    return;
  }
  btDiscreteDynamicsWorld& world = context_->World();
  world.setGravity(ToBt(acceleration));
  for (auto& record : slots_) {
    // Bullet's own setGravity hands the new value to awake bodies only. This loop reaches the
    // sleeping ones too and wakes them, so a body at rest reacts to the change; bodies with
    // gravity turned off are left alone.
    if (btRigidBody* body = record ? record->RigidBody() : nullptr; body && record->body.useGravity) {
      body->setGravity(ToBt(acceleration));
      body->activate(true);
    }
  }
}

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(context_->World().getGravity()); }

void PhysicsWorld::RunSyncHook() {
  // The flag stops recursion: a hook that makes a query or moves a character comes back here, and
  // that inner call returns at once instead of running the hook again.
  if (!syncHook_ || syncing_) return;
  syncing_ = true;
  syncHook_();
  syncing_ = false;
}

// ---- Colliders ------------------------------------------------------------------------------

ColliderRecord& PhysicsWorld::Allocate() {
  // Reuses the slot freed last, or grows both vectors together so that each slot has a generation.
  // The first collider gets slot 1, generation 1; once it is destroyed, the next one gets slot 1,
  // generation 2, and the old handle no longer matches.
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
    generations_.push_back(1);
  }
  // Records live on the heap, so their addresses stay the same when `slots_` grows. The user
  // pointers stored in Bullet objects depend on that.
  slots_[index] = std::make_unique<ColliderRecord>();
  ColliderRecord& record = *slots_[index];
  // The slot in a handle is the index plus one, which leaves 0 to mean an empty handle. The
  // serial, unlike the slot, is not reused and so gives the creation order.
  record.id = ColliderId{index + 1, generations_[index]};
  record.serial = nextSerial_++;
  ++liveCount_;
  return record;
}

std::optional<ColliderId> PhysicsWorld::CreateCollider(const ColliderDesc& desc) {
  // The checks run in turn and stop at the first problem, which is the one logged.
  std::string problem = CheckShape(desc.shape);
  if (problem.empty()) problem = CheckPose(desc.pose);
  if (problem.empty() && !ValidLayer(desc.layer)) problem = fmt::format("layer {} is outside 0-31", desc.layer);
  if (problem.empty() && desc.hasBody) {
    problem = desc.shape.kind == ShapeKind::Mesh ? "a mesh collider cannot have a rigid body" : CheckBody(desc.body);
  }
  if (!problem.empty()) {
    LogError(fmt::format("physics: cannot create collider: {}", problem));
    return std::nullopt;
  }

  ColliderRecord& record = Allocate();
  record.kind = desc.hasBody ? ColliderKind::Body : ColliderKind::Static;
  // Counts disabled bodies too; Destroy takes them off again. WakeBodiesAround relies on this
  // count to skip its search.
  if (desc.hasBody) ++bodyCount_;
  record.trigger = desc.trigger;
  record.layer = desc.layer;
  record.user = desc.user;
  record.shape = desc.shape;
  record.pose = Normalised(desc.pose);
  record.body = desc.body;

  if (record.kind == ColliderKind::Body) {
    // The shape comes first because both the inertia and the body's constructor need it. The body
    // gets no motion state (the null below), so Bullet starts it from `m_startWorldTransform` and
    // Pose reads it back from the object itself.
    btCollisionShape* shape = record.RebuildShape();
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(desc.body.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(desc.body.mass, nullptr, shape, inertia);
    info.m_startWorldTransform = record.ShapeTransform();
    info.m_linearDamping = desc.body.linearDamping;
    info.m_angularDamping = desc.body.angularDamping;
    info.m_friction = desc.body.friction;
    info.m_restitution = desc.body.restitution;
    auto body = std::make_unique<btRigidBody>(info);
    // Without this flag, addRigidBody would give the body the world's gravity on every insertion.
    if (!desc.body.useGravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    record.object = std::move(body);
    // Must follow the assignment of `record.object`, since it finds the body through the record.
    // It also sets the continuous collision values, which the construction info does not carry.
    UpdateMassProperties(record);
  } else {
    record.object = std::make_unique<btCollisionObject>();
    record.RebuildShape();
    record.object->setWorldTransform(record.ShapeTransform());
  }
  record.object->setUserPointer(&record);
  if (record.trigger) {
    // Bullet still detects overlaps with a trigger, but the contacts push nothing.
    record.object->setCollisionFlags(record.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  AddToWorld(record);
  return record.id;
}

std::optional<ColliderId> PhysicsWorld::CreateCharacter(const CharacterDesc& desc) {
  if (const std::string problem = CheckCharacter(desc); !problem.empty()) {
    LogError(fmt::format("physics: cannot create character: {}", problem));
    return std::nullopt;
  }
  ColliderRecord& record = Allocate();
  record.kind = ColliderKind::Character;
  record.layer = desc.layer;
  record.user = desc.user;
  record.pose = Normalised(desc.pose);
  // The capsule's centre, radius and height are stored twice, in the shape and in the character
  // state. Code that changes one must change the other.
  record.shape.kind = ShapeKind::Capsule;
  record.shape.center = desc.center;
  record.shape.radius = desc.radius;
  record.shape.height = desc.height;
  CharacterState& state = record.character;
  state.center = desc.center;
  state.radius = desc.radius;
  state.height = desc.height;
  // The y part of a unit ground normal is the cosine of the slope angle, so the limit can be
  // compared without trigonometry later: 60 degrees gives 0.5, and steeper ground has a smaller y.
  state.minWalkableNormalY = std::cos(glm::radians(desc.slopeLimit));
  state.stepOffset = desc.stepOffset;
  state.skinWidth = desc.skinWidth;

  record.object = std::make_unique<btCollisionObject>();
  // Adds to the existing flags, so the object stays static for Bullet and is not simulated.
  record.object->setCollisionFlags(record.object->getCollisionFlags() | btCollisionObject::CF_CHARACTER_OBJECT);
  record.RebuildShape();
  record.object->setWorldTransform(record.ShapeTransform());
  record.object->setUserPointer(&record);
  AddToWorld(record);
  return record.id;
}

void PhysicsWorld::AddToWorld(ColliderRecord& record) {
  btDiscreteDynamicsWorld& world = context_->World();
  if (btRigidBody* body = record.RigidBody()) {
    // No group or mask is passed, so layers take effect through the matrix given to the context in
    // SetLayerTable. The caller must make sure the record is not already in the world.
    world.addRigidBody(body);
    if (!record.body.useGravity) body->setGravity(btVector3(0, 0, 0));
    body->activate(true);
  } else {
    world.addCollisionObject(record.object.get());
    // Never simulated: only moved by SetPose or a character move, which refresh the bounds.
    record.object->setActivationState(ISLAND_SLEEPING);
  }
}

void PhysicsWorld::RemoveFromWorld(ColliderRecord& record) {
  // Callers check that the record is enabled first, because a disabled one has already been taken
  // out.
  if (btRigidBody* body = record.RigidBody()) {
    context_->World().removeRigidBody(body);
  } else {
    context_->World().removeCollisionObject(record.object.get());
  }
}

void PhysicsWorld::WakeBodiesAround(const ColliderRecord& record) {
  // Without a rigid body there is nothing to wake (moved level geometry, animated hit boxes).
  if (record.trigger || !record.enabled || bodyCount_ == 0) return;
  btVector3 min, max;
  record.object->getCollisionShape()->getAabb(record.object->getWorldTransform(), min, max);
  // Bodies at rest may sit slightly apart from what carries them. With this margin a floor whose
  // top is at y = 1 also finds a body whose bounds start at 1.01.
  const btVector3 margin(0.05f, 0.05f, 0.05f);
  WakeBodies wake;
  context_->Broadphase().aabbTest(min - margin, max + margin, wake);
}

// Run this after each change of mass or shape, since inertia and the continuous collision values
// are derived from both. A solid sphere of mass 10 and radius 0.5 gets inertia 0.4 * 10 * 0.25 = 1
// about each axis.
void PhysicsWorld::UpdateMassProperties(ColliderRecord& record) {
  btRigidBody* body = record.RigidBody();
  btVector3 inertia(0, 0, 0);
  body->getCollisionShape()->calculateLocalInertia(record.body.mass, inertia);
  body->setMassProps(record.body.mass, inertia);
  // setMassProps changes only the local inertia; this brings the world-space tensor in line with
  // the current rotation.
  body->updateInertiaTensor();
  const btScalar radius = CcdRadius(record);
  // For a sphere of radius 0.5, motion of more than 0.5 in one step turns on the continuous test,
  // which sweeps a sphere of radius 0.45.
  body->setCcdMotionThreshold(radius);
  body->setCcdSweptSphereRadius(radius * btScalar(0.9));
}

void PhysicsWorld::Destroy(ColliderId id) {
  ColliderRecord* record = Find(id, nullptr);
  if (record == nullptr) return;
  if (record->enabled) {
    // Without this, bodies asleep on the collider would stay hanging in the air. The search uses
    // the record's shape and transform, so it has to come before the slot is reset.
    WakeBodiesAround(*record);
    RemoveFromWorld(*record);
  }
  // The tracker is given the record itself, so it must drop its pairs while the record still
  // exists.
  triggers_->Forget(*record);
  if (record->kind == ColliderKind::Body) --bodyCount_;
  const std::uint32_t index = id.slot - 1;
  slots_[index].reset();
  // Makes every copy of the old handle stale before the slot can be handed out again.
  ++generations_[index];
  freeSlots_.push_back(index);
  --liveCount_;
}

bool PhysicsWorld::Exists(ColliderId id) const { return Find(id, nullptr) != nullptr; }

ColliderRecord* PhysicsWorld::Find(ColliderId id, const char* call) const {
  ColliderRecord* record = nullptr;
  // Rejects in order an empty handle, a slot beyond the table and a handle whose collider was
  // destroyed; the first two tests also keep the index in range. A null `call` makes the lookup
  // silent, for callers that treat a stale handle as normal.
  if (id.slot != 0 && id.slot <= slots_.size() && generations_[id.slot - 1] == id.generation) {
    record = slots_[id.slot - 1].get();
  }
  if (record == nullptr && call != nullptr) {
    LogError(fmt::format("physics: {}: the collider handle is empty or destroyed", call));
  }
  return record;
}

// Returns null both for a stale handle and for the wrong kind, each with its own log line, so
// callers need a single test.
ColliderRecord* PhysicsWorld::FindBody(ColliderId id, const char* call) const {
  ColliderRecord* record = Find(id, call);
  if (record != nullptr && record->kind != ColliderKind::Body) {
    LogError(fmt::format("physics: {}: the collider has no rigid body", call));
    return nullptr;
  }
  return record;
}

ColliderRecord* PhysicsWorld::FindCharacter(ColliderId id, const char* call) const {
  ColliderRecord* record = Find(id, call);
  if (record != nullptr && record->kind != ColliderKind::Character) {
    LogError(fmt::format("physics: {}: the collider is not a character capsule", call));
    return nullptr;
  }
  return record;
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
  ColliderRecord* record = Find(id, "SetEnabled");
  // Leaving when nothing changes also keeps a collider from being added to or removed from Bullet
  // twice.
  if (record == nullptr || record->enabled == enabled) return;
  if (!enabled) {
    // Has to run before `enabled` is cleared, because WakeBodiesAround ignores disabled records.
    WakeBodiesAround(*record);
    RemoveFromWorld(*record);
    triggers_->Forget(*record);
    record->enabled = false;
    return;
  }
  record->enabled = true;
  AddToWorld(*record);
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
  const ColliderRecord* record = Find(id, nullptr);
  return record != nullptr && record->enabled;
}

void PhysicsWorld::SetPose(ColliderId id, const PhysicsPose& pose) {
  ColliderRecord* record = Find(id, "SetPose");
  if (record == nullptr) return;
  if (const std::string problem = CheckPose(pose); !problem.empty()) {
    LogError(fmt::format("physics: SetPose: {}", problem));
    return;
  }
  const bool rescaled = pose.scale != record->pose.scale;
  // A static collider wakes bodies at its old place here and at its new place below: those resting
  // on it may now fall, and those it moves into must respond.
  if (record->kind == ColliderKind::Static) WakeBodiesAround(*record);
  // Read before the pose is replaced, as the comparison for characters further down needs the old
  // position.
  const btVector3 before = record->ShapeTransform().getOrigin();
  record->pose = Normalised(pose);
  if (rescaled && record->kind != ColliderKind::Character) {
    record->RebuildShape();
    // A new size changes both the inertia and the distance at which continuous collision starts.
    if (record->kind == ColliderKind::Body) UpdateMassProperties(*record);
  }
  const btTransform transform = record->ShapeTransform();
  record->object->setWorldTransform(transform);
  if (btRigidBody* body = record->RigidBody()) {
    // Bullet keeps a separate transform for interpolation, which would otherwise still hold the
    // place the body left.
    body->setInterpolationWorldTransform(transform);
    body->activate(true);
  }
  // Turning a capsule's owner in place is no teleport.
  if (record->kind == ColliderKind::Character && transform.getOrigin() != before) {
    record->character.grounded = false;
  }
  // A disabled collider has no bounds in the broadphase to refresh. It keeps the new transform and
  // is inserted there when it is enabled again. For an enabled one the refresh lets queries find
  // it at once, without waiting for a step.
  if (record->enabled) {
    context_->World().updateSingleAabb(record->object.get());
    if (record->kind == ColliderKind::Static) WakeBodiesAround(*record);
  }
}

std::optional<PhysicsPose> PhysicsWorld::Pose(ColliderId id) const {
  const ColliderRecord* record = Find(id, "Pose");
  if (record == nullptr) return std::nullopt;
  // The simulation moves the Bullet object and not `record->pose`, which for a body still holds
  // the last pose set from outside. The object's transform is therefore converted back to the
  // owner's pose.
  if (record->kind == ColliderKind::Body) {
    return record->PoseFromShapeTransform(record->object->getWorldTransform());
  }
  return record->pose;
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
  ColliderRecord* record = Find(id, "SetLayer");
  if (record == nullptr || record->layer == layer) return;
  if (!ValidLayer(layer)) {
    LogError(fmt::format("physics: SetLayer: layer {} is outside 0-31", layer));
    return;
  }
  record->layer = layer;
  if (record->enabled) {
    // Re-inserting re-runs the pair filter for the new layer.
    RemoveFromWorld(*record);
    AddToWorld(*record);
  }
}

int PhysicsWorld::Layer(ColliderId id) const {
  const ColliderRecord* record = Find(id, "Layer");
  return record != nullptr ? record->layer : -1;
}

void PhysicsWorld::SetUser(ColliderId id, void* user) {
  if (ColliderRecord* record = Find(id, "SetUser")) record->user = user;
}

void* PhysicsWorld::User(ColliderId id) const {
  const ColliderRecord* record = Find(id, "User");
  return record != nullptr ? record->user : nullptr;
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
  const ColliderRecord* record = Find(id, nullptr);
  return record != nullptr && record->trigger;
}

bool PhysicsWorld::IsBody(ColliderId id) const {
  const ColliderRecord* record = Find(id, nullptr);
  return record != nullptr && record->kind == ColliderKind::Body;
}

bool PhysicsWorld::IsCharacter(ColliderId id) const {
  const ColliderRecord* record = Find(id, nullptr);
  return record != nullptr && record->kind == ColliderKind::Character;
}

// ---- Rigid bodies ---------------------------------------------------------------------------

void PhysicsWorld::SetVelocity(ColliderId id, const glm::vec3& velocity) {
  ColliderRecord* record = FindBody(id, "SetVelocity");
  // A velocity that is not finite is dropped without a log line, whereas a stale handle is logged
  // by FindBody.
  if (record == nullptr || !Finite(velocity)) return;
  record->RigidBody()->setLinearVelocity(ToBt(velocity));
  // Bullet does not move a sleeping body, so a new velocity would have no effect without this.
  record->RigidBody()->activate(true);
}

glm::vec3 PhysicsWorld::Velocity(ColliderId id) const {
  const ColliderRecord* record = FindBody(id, "Velocity");
  return record != nullptr ? ToGlm(record->RigidBody()->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(ColliderId id, const glm::vec3& degreesPerSecond) {
  ColliderRecord* record = FindBody(id, "SetAngularVelocity");
  if (record == nullptr || !Finite(degreesPerSecond)) return;
  // Bullet works in radians: 180 degrees per second is stored as about 3.14, and AngularVelocity
  // converts it back.
  record->RigidBody()->setAngularVelocity(ToBt(glm::radians(degreesPerSecond)));
  record->RigidBody()->activate(true);
}

glm::vec3 PhysicsWorld::AngularVelocity(ColliderId id) const {
  const ColliderRecord* record = FindBody(id, "AngularVelocity");
  return record != nullptr ? glm::degrees(ToGlm(record->RigidBody()->getAngularVelocity())) : glm::vec3(0.0f);
}

void PhysicsWorld::SetMass(ColliderId id, float mass) {
  ColliderRecord* record = FindBody(id, "SetMass");
  if (record == nullptr) return;
  if (!Finite(mass) || mass <= 0) {
    LogError(fmt::format("physics: SetMass: mass {} is not positive", mass));
    return;
  }
  // Stored first because UpdateMassProperties reads the mass from the record.
  record->body.mass = mass;
  UpdateMassProperties(*record);
}

float PhysicsWorld::Mass(ColliderId id) const {
  const ColliderRecord* record = FindBody(id, "Mass");
  return record != nullptr ? record->body.mass : 0.0f;
}

void PhysicsWorld::SetUseGravity(ColliderId id, bool useGravity) {
  ColliderRecord* record = FindBody(id, "SetUseGravity");
  if (record == nullptr) return;
  // The choice is kept in three places that must agree: the record, read by SetGravity and
  // AddToWorld; the Bullet flag, read when the world hands out gravity; and the body's own
  // gravity, which is what acts in a step.
  record->body.useGravity = useGravity;
  btRigidBody* body = record->RigidBody();
  if (useGravity) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(context_->World().getGravity());
  } else {
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  body->activate(true);
}

void PhysicsWorld::AddForce(ColliderId id, const glm::vec3& force) {
  ColliderRecord* record = FindBody(id, "AddForce");
  if (record == nullptr || !Finite(force)) return;
  // Bullet accumulates the force for the next step and clears it after that step.
  record->RigidBody()->applyCentralForce(ToBt(force));
  record->RigidBody()->activate(true);
}

void PhysicsWorld::AddForceAtPosition(ColliderId id, const glm::vec3& force, const glm::vec3& point) {
  ColliderRecord* record = FindBody(id, "AddForceAtPosition");
  if (record == nullptr || !Finite(force) || !Finite(point)) return;
  btRigidBody* body = record->RigidBody();
  // Bullet expects the point as an offset from the centre of mass. For a body centred at (0, 1, 0)
  // and a point at (0, 2, 0) the offset is (0, 1, 0), and a force of (10, 0, 0) gives a torque of
  // (0, 0, -10).
  body->applyForce(ToBt(force), ToBt(point) - body->getCenterOfMassPosition());
  body->activate(true);
}

void PhysicsWorld::AddPushFrom(ColliderId id, const glm::vec3& origin, float strength) {
  ColliderRecord* record = FindBody(id, "AddPushFrom");
  if (record == nullptr || !Finite(origin) || !Finite(strength)) return;
  const glm::vec3 away = record->PoseFromShapeTransform(record->object->getWorldTransform()).position - origin;
  const float length = glm::length(away);
  // The test avoids dividing by zero when the owner stands exactly at the origin of the push.
  const glm::vec3 direction = length > 0.0f ? away / length : glm::vec3(0.0f);
  // Distance does not weaken the push. With the owner 3 units along x from the origin and strength
  // 100, the force is (100, 100, 0). AddForce also wakes the body.
  AddForce(id, (direction + glm::vec3(0, 1, 0)) * strength);
}

// ---- Character capsules ---------------------------------------------------------------------

CharacterCollisions PhysicsWorld::MoveCharacter(ColliderId id, const glm::vec3& displacement, float deltaSeconds) {
  // Runs before the lookup because the hook is outside code that may change colliders, and a
  // record pointer taken earlier might no longer be valid.
  RunSyncHook();
  ColliderRecord* record = FindCharacter(id, "MoveCharacter");
  if (record == nullptr) return {};
  if (!Finite(displacement) || !Finite(deltaSeconds)) {
    LogError("physics: MoveCharacter: displacement or delta is not finite");
    return {};
  }
  // A disabled capsule stays where it is and keeps its last grounded state and velocity; the empty
  // result is not logged.
  if (!record->enabled) return {};
  mover_->Move(*record, displacement, deltaSeconds);
  return record->character.collisions;
}

bool PhysicsWorld::IsGrounded(ColliderId id) const {
  const ColliderRecord* record = FindCharacter(id, "IsGrounded");
  return record != nullptr && record->character.grounded;
}

glm::vec3 PhysicsWorld::CharacterVelocity(ColliderId id) const {
  const ColliderRecord* record = FindCharacter(id, "CharacterVelocity");
  return record != nullptr ? record->character.velocity : glm::vec3(0.0f);
}

// ---- Queries --------------------------------------------------------------------------------

std::optional<float> PhysicsWorld::QueryLength(const glm::vec3& origin, glm::vec3& direction, float maxDistance,
                                               float radius, const char* call) {
  const float length = glm::length(direction);
  // `!(length > 1e-12f)` also catches a NaN length. Infinity is allowed for `maxDistance` but not
  // for the radius.
  if (!Finite(origin) || !Finite(direction) || !(length > 1e-12f) || std::isnan(maxDistance) || maxDistance < 0 ||
      !Finite(radius) || radius < 0) {
    LogError(
        fmt::format("physics: {}: needs a finite origin, a non-zero direction and "
                    "non-negative distance and radius",
                    call));
    return std::nullopt;
  }
  direction /= length;
  // Clip to the bounds of everything in the world, so even an infinite ray is a finite test.
  btVector3 min, max;
  context_->Broadphase().getBroadphaseAabb(min, max);
  // The radius is included because a sphere can touch a collider while its centre is outside the
  // bounds; the extra unit leaves room at the edges.
  const btVector3 margin(radius + 1.0f, radius + 1.0f, radius + 1.0f);
  // With bounds ending at x = 100 and radius 0.5, a ray from x = 0 along +x leaves at 101.5. An
  // infinite distance becomes 101.5, while a distance of 20 stays 20. A miss comes back negative
  // and turns into 0 below.
  const float exit = ExitDistance(ToBt(origin), direction, min - margin, max + margin);
  return exit > 0.0f ? std::min(maxDistance, exit) : 0.0f;
}

std::optional<PhysicsHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                std::uint32_t mask) {
  RunSyncHook();
  // QueryLength normalises in place, so it works on a copy of the caller's direction.
  glm::vec3 unit = direction;
  const std::optional<float> length = QueryLength(origin, unit, maxDistance, 0.0f, "Raycast");
  if (!length || *length <= 0.0f) return std::nullopt;
  return queries_->Raycast(origin, unit, *length, mask);
}

std::optional<PhysicsHit> PhysicsWorld::LineTest(const glm::vec3& from, const glm::vec3& to, std::uint32_t mask) {
  const glm::vec3 span = to - from;
  const float length = glm::length(span);
  // Equal end points are a valid question with no hit, so they return before QueryLength would log
  // a zero direction. A span that is not finite goes on to Raycast, where it is logged.
  if (Finite(span) && length <= 0.0f) return std::nullopt;
  return Raycast(from, span, length, mask);
}

QueryCount PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    std::uint32_t mask, std::span<PhysicsHit> hits) {
  RunSyncHook();
  glm::vec3 unit = direction;
  const std::optional<float> length = QueryLength(origin, unit, maxDistance, 0.0f, "RaycastAll");
  if (!length || *length <= 0.0f) return {};
  return queries_->RaycastAll(origin, unit, *length, mask, hits);
}

QueryCount PhysicsWorld::SweepSphereAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                        float maxDistance, std::uint32_t mask, std::span<PhysicsHit> hits) {
  RunSyncHook();
  // The negated test refuses NaN as well as zero and negative values; an infinite radius is caught
  // by QueryLength.
  if (!(radius > 0.0f)) {
    LogError("physics: SweepSphereAll: radius must be positive");
    return {};
  }
  glm::vec3 unit = direction;
  const std::optional<float> length = QueryLength(origin, unit, maxDistance, radius, "SweepSphereAll");
  if (!length) return {};
  // A zero length still reports the start overlaps.
  return queries_->SweepSphereAll(origin, radius, unit, *length, mask, hits);
}

QueryCount PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::uint32_t mask,
                                       std::span<ColliderId> colliders) {
  RunSyncHook();
  if (!Finite(center) || !Finite(radius) || radius < 0) {
    LogError("physics: OverlapSphere: needs a finite centre and a non-negative radius");
    return {};
  }
  return queries_->OverlapSphere(center, radius, mask, colliders);
}

// ---- Stepping -------------------------------------------------------------------------------

void PhysicsWorld::Step(float deltaSeconds) {
  // A refused step leaves before the hook, so neither the colliders nor the trigger events are
  // updated.
  if (!Finite(deltaSeconds) || deltaSeconds <= 0) {
    LogError(fmt::format("physics: Step: delta {} is not a positive time", deltaSeconds));
    return;
  }
  RunSyncHook();
  // One fixed step of exactly the given length: no sub-stepping, no interpolation.
  context_->World().stepSimulation(deltaSeconds, 0, deltaSeconds);
  // Comes after the simulation so that the trigger pairs reflect where the bodies ended up in this
  // step.
  triggers_->Update(*context_);
}

std::span<const TriggerEvent> PhysicsWorld::TriggerEvents() const { return triggers_->Events(); }

btDiscreteDynamicsWorld& PhysicsWorld::BulletWorld() { return context_->World(); }

}  // namespace engine
