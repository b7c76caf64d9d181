// The movement, cover and patrol behaviours of AIStates.
#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/ai/AIBlackboard.h"
#include "game/ai/AIController.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/AIStates.h"
#include "game/ai/ComponentBlackboard.h"
#include "game/ai/CoverPoint.h"
#include "game/ai/SidekickFollower.h"
#include "game/ai/TrailingFollower.h"
#include "game/common/GameMath.h"

namespace SquadAI {
namespace {

constexpr float kCatchUpDistance = 5.0f;  // followers farther than this from their waypoint run
constexpr float kCatchUpSpeed = 8.0f;
constexpr float kCatchUpStep = 0.1f;     // seconds between catch-up path updates
constexpr float kFollowDistance = 1.0f;  // followers this close to their waypoint stand
constexpr float kTrailSpeed = 3.0f;
constexpr float kCoverArrival = 3.5f;
constexpr float kStrafeRunSpeed = 6.0f;  // from this speed on an enemy runs to cover without firing
constexpr float kRetreatAngle = 100.0f;  // cover this far off the player's direction is a retreat
constexpr float kRetreatSpeed = 3.0f;
constexpr float kApproachSpeed = 4.0f;   // GotoPlayer's speed while the player is seen
constexpr float kGotoPlayerStep = 0.1f;  // seconds between GotoPlayer's path updates
constexpr float kEmptySlot = 0.001f;     // positionBuffer entries this near the origin are empty
constexpr std::size_t kPatrolPoints = 4;
constexpr std::size_t kMaxPatrolVolumes = 64;

// The body the states move: aiObject, or the controller's own object.
engine::GameObject* Body(const ComponentBlackboard& components) {
  if (components.aiObject) return components.aiObject.get();
  if (components.controller) return &components.controller->gameObject();
  return nullptr;
}

engine::Vec3 EnemyPosition(const ComponentBlackboard& components) {
  const engine::GameObject* body = Body(components);
  return body ? body->transform().position() : engine::Vec3(0.0f);
}

void Label(ComponentBlackboard& components, const char* label) {
  if (AIStatemachineManager* manager = components.stateMachineManager.get()) manager->state = label;
}

// Sets the destination and steers along the path.
void WalkTo(ComponentBlackboard& components, const engine::Vec3& target) {
  if (engine::NavigationAgent* agent = components.navigation.get()) agent->SetDestination(target);
  components.Navigate();
}

// Arrival of the travelling states: within `radius` on the floor plane (targets such as room
// volumes lie above it), or at the end of the agent's path when the target cannot be reached
// any closer (off the mesh, on an island), so that no enemy walks in place for ever. Heads the
// agent for `target` first, so the path's end is that of the target and not of an earlier one.
bool Reached(ComponentBlackboard& components, const engine::Vec3& target, float radius) {
  const engine::Vec3 enemy = EnemyPosition(components);
  if (glm::length(glm::vec2(target.x - enemy.x, target.z - enemy.z)) <= radius) return true;
  engine::NavigationAgent* agent = components.navigation.get();
  return agent && agent->SetDestination(target) && agent->hasArrived();
}

void Stop(ComponentBlackboard& components) {
  components.locomotion->SetMove(false);
  components.StopNavigating();
}

void SetDestination(ComponentBlackboard& components, const engine::Vec3& target) {
  if (engine::NavigationAgent* agent = components.navigation.get()) agent->SetDestination(target);
}

// Sets turn and looks at the player; false (nothing changed) without a player.
bool FacePlayer(const AIBlackboard& blackboard, ComponentBlackboard& components) {
  const engine::GameObject* player = blackboard.player.get();
  if (!player) return false;
  components.locomotion->SetTurn(true);
  components.locomotion->SetLookDirection(player->transform().position() - EnemyPosition(components));
  return true;
}

void AimAtPlayer(const AIBlackboard& blackboard, ComponentBlackboard& components) {
  if (engine::GameObject* player = blackboard.player.get()) components.AimAtPlayer(player->transform());
}

// A routine without a locomotion to drive cannot act: it says so and ends.
bool HasLocomotion(const ComponentBlackboard& components, const char* state) {
  if (components.locomotion) return true;
  engine::Logf("State {} has no locomotion to drive", state);
  return false;
}

void StartWalking(ComponentBlackboard& components, float speed, bool lookWhereMoving) {
  components.locomotion->SetSpeed(speed);
  components.locomotion->SetLookWhereMoving(lookWhereMoving);
  components.locomotion->SetTurn(!lookWhereMoving);
  components.locomotion->SetMove(true);
}

engine::Transform* Leader(const AIBlackboard& blackboard, int bufferIndex) {
  if (bufferIndex < 0 || bufferIndex >= static_cast<int>(blackboard.targetBuffer.size())) return nullptr;
  return blackboard.targetBuffer[static_cast<std::size_t>(bufferIndex)].get();
}

// Follower objects are shared between the follow states' phases; a follower destroyed from
// outside (a scene unload, a relevance check) is replaced by a fresh one for the same leader,
// its waypoint where the old one was.
template <typename Follower, typename Spawn>
Follower& EnsureFollower(engine::Ref<Follower>& follower, engine::Vec3& lastWaypoint, Spawn& spawn) {
  if (!follower || !follower->Waypoint()) {
    follower = &spawn();
    follower->Waypoint()->SetPosition(lastWaypoint);
  }
  lastWaypoint = follower->Waypoint()->position();
  return *follower;
}

// One step of the catch-up run shared by both follow states: while the waypoint is more than 5
// away, walk the path to it and reposition it; false once it is within 5 (or as near as the
// path leads).
template <typename Follower, typename Spawn>
bool CatchUpStep(ComponentBlackboard& components, engine::Ref<Follower>& follower, engine::Vec3& lastWaypoint,
                 Spawn& spawn) {
  Follower& current = EnsureFollower(follower, lastWaypoint, spawn);
  const engine::Vec3 point = current.Waypoint()->position();
  if (Reached(components, point, kCatchUpDistance)) return false;
  WalkTo(components, point);
  current.PositionWaypoint();
  return true;
}

}  // namespace

engine::Routine AIStates::CalculatePatrolPath(AIBlackboard& blackboard, ComponentBlackboard& components, float radius) {
  // Room volumes do not move, so their positions are taken now and the colliders are not
  // touched after the wait (any of them may be gone by then).
  std::array<engine::Vec3, kMaxPatrolVolumes> volumes{};
  std::size_t n = 0;
  {
    const AIStatemachineManager* manager = components.stateMachineManager.get();
    engine::GameObject* body = Body(components);
    engine::PhysicsSystem* physics = body ? engine::PhysicsSystem::Of(body->world()) : nullptr;
    if (manager && physics) {
      std::array<engine::Collider*, kMaxPatrolVolumes> found{};
      n = physics->OverlapSphere(EnemyPosition(components), radius, manager->flankMask, found).written;
      for (std::size_t i = 0; i < n; ++i) volumes[i] = found[i]->transform().position();
    }
  }
  co_await engine::NextFrame{};

  if (n > 0) {
    // Indices not drawn stay 0; every draw follows the previous index by a random step.
    std::array<std::size_t, kPatrolPoints> index{};
    engine::Random& random = engine::GlobalRandom();
    const int count = static_cast<int>(n);
    index[0] = static_cast<std::size_t>(random.Range(0, count));
    for (std::size_t k = 1; k < std::min(n, kPatrolPoints); ++k) {
      const int r = random.Range(0, count - 1);
      const int next = (static_cast<int>(index[k - 1]) + r) % count - 1;
      index[k] = static_cast<std::size_t>(std::clamp(next, 0, count - 1));
    }
    auto& buffer = blackboard.positionBuffer;
    buffer[0] = volumes[index[0]];
    buffer[1] = volumes[index[1]];
    if (n >= 3) buffer[2] = volumes[index[2]];
    if (n >= 4) buffer[3] = volumes[index[3]];
  }
  // Without a room volume in reach the path cannot be built; the buffer keeps what it held.
  components.AdvanceState();
}

namespace {

// The follow states' common course: a follower made by `spawn` for the leader, a catch-up at
// kCatchUpSpeed, then every frame the waypoint repositioned (also while standing, so it keeps up
// with a leader who walks off and the follower stays in use) and walked to by `walkStep`, or a
// stop within kFollowDistance of it.
template <typename Follower, typename Spawn, typename WalkStep>
engine::Routine FollowThrough(AIBlackboard& blackboard, ComponentBlackboard& components, engine::Transform* lead,
                              Spawn spawn, float followSpeed, bool lookWhereMoving, WalkStep walkStep) {
  blackboard.waiting = false;
  components.StopShootingPlayer();
  engine::Ref<Follower> follower = &spawn();
  // A follower without a leader keeps its waypoint where the enemy stands.
  engine::Vec3 lastWaypoint = lead ? follower->Waypoint()->position() : EnemyPosition(components);
  follower->Waypoint()->SetPosition(lastWaypoint);
  SetDestination(components, lastWaypoint);
  StartWalking(components, kCatchUpSpeed, true);
  co_await engine::NextFrame{};

  while (CatchUpStep(components, follower, lastWaypoint, spawn)) co_await engine::WaitSeconds{kCatchUpStep};

  StartWalking(components, followSpeed, lookWhereMoving);
  co_await engine::NextFrame{};

  for (;;) {
    Follower& current = EnsureFollower(follower, lastWaypoint, spawn);
    current.PositionWaypoint();
    const engine::Vec3 point = current.Waypoint()->position();
    lastWaypoint = point;
    if (!Reached(components, point, kFollowDistance)) {
      walkStep(point);
    } else {
      components.StopNavigating();
      components.locomotion->SetTurn(false);
      components.locomotion->SetMove(false);
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace

engine::Routine AIStates::FollowLeader(AIBlackboard& blackboard, ComponentBlackboard& components, float speed,
                                       int bufferIndex) {
  if (!HasLocomotion(components, "FollowLeader")) co_return;
  engine::GameObject* body = Body(components);
  if (!body) co_return;
  engine::World& world = body->world();
  const engine::LayerMask mask = components.controller ? components.controller->visionMask : engine::LayerMask{};
  engine::Transform* lead = Leader(blackboard, bufferIndex);
  // The leader is held by reference-that-empties: a replacement follower made after he died
  // gets no leader instead of a dangling one.
  const engine::Ref<engine::Transform> leadRef = lead;
  auto spawn = [&world, leadRef, mask]() -> SidekickFollower& {
    return SidekickFollower::SpawnSidekick(world, leadRef.get(), mask);
  };
  ComponentBlackboard* c = &components;
  co_await FollowThrough<SidekickFollower>(blackboard, components, lead, spawn, speed, true,
                                           [c, speed](const engine::Vec3& point) {
                                             StartWalking(*c, speed, true);
                                             WalkTo(*c, point);
                                           });
}

engine::Routine AIStates::TrailLeader(AIBlackboard& blackboard, ComponentBlackboard& components, int bufferIndex) {
  if (!HasLocomotion(components, "TrailLeader")) co_return;
  engine::GameObject* body = Body(components);
  if (!body) co_return;
  engine::World& world = body->world();
  engine::Transform* lead = Leader(blackboard, bufferIndex);
  const engine::Ref<engine::Transform> leadRef = lead;
  auto spawn = [&world, leadRef]() -> TrailingFollower& {
    return TrailingFollower::SpawnTrailer(world, leadRef.get());
  };
  ComponentBlackboard* c = &components;
  co_await FollowThrough<TrailingFollower>(blackboard, components, lead, spawn, kTrailSpeed, false,
                                           [c](const engine::Vec3& point) {
                                             // Walks on while looking back along its path.
                                             StartWalking(*c, kTrailSpeed, false);
                                             c->locomotion->SetLookDirection(-c->locomotion->MoveDirection());
                                             WalkTo(*c, point);
                                           });
}

engine::Routine AIStates::LookAround(AIBlackboard& blackboard, ComponentBlackboard& components) {
  if (!HasLocomotion(components, "LookAround")) co_return;
  blackboard.waiting = true;
  components.StopNavigating();
  components.locomotion->SetMove(false);
  engine::Random& random = engine::GlobalRandom();
  for (;;) {
    const float x = static_cast<float>(random.Range(-1, 1));
    const float z = static_cast<float>(random.Range(-1, 1));
    components.locomotion->SetLookDirection(engine::Vec3(x, 0.0f, z));
    components.locomotion->SetTurn(true);
    co_await engine::WaitSeconds{static_cast<float>(random.Range(2, 4))};
  }
}

engine::Routine AIStates::GotoCover(AIBlackboard& blackboard, ComponentBlackboard& components, float speed,
                                    bool strafeShoot, float waitTime, bool antiCover) {
  if (!HasLocomotion(components, "GotoCover")) co_return;
  LocomotionRequests& body = *components.locomotion;
  Label(components, "COVER");
  blackboard.waiting = false;
  engine::Log("Cover");
  components.StopShootingPlayer();

  auto assigned = [&blackboard, antiCover]() -> CoverPoint* {
    return antiCover ? blackboard.BestAntiCover() : blackboard.BestCover();
  };
  engine::Vec3 target = EnemyPosition(components);
  if (CoverPoint* point = assigned()) target = point->transform().position();
  else engine::Log("NO COVER!!");

  // A point that lies away from the player is a retreat: the enemy backs off at a walk, which
  // also lets a strafing enemy keep facing and firing at him on the way.
  if (const engine::GameObject* player = blackboard.player.get()) {
    const engine::Vec3 enemy = EnemyPosition(components);
    const engine::Vec3 toTarget = target - enemy;
    const engine::Vec3 toPlayer = player->transform().position() - enemy;
    if (glm::length(glm::vec2(toTarget.x, toTarget.z)) > kCoverArrival &&
        std::abs(gamemath::SignedAngleAboutUp(toPlayer, toTarget)) > kRetreatAngle)
      speed = kRetreatSpeed;
  }

  SetDestination(components, target);
  body.SetLookWhereMoving(true);
  body.SetTurn(false);
  body.SetMove(true);

  while (!Reached(components, target, kCoverArrival)) {
    // The speed is set also without strafing: a hold before (this state's own included) may
    // have left it at 0, and the enemy would never reach the point.
    body.SetSpeed(speed);
    if (strafeShoot) {
      if (blackboard.LostPlayer() || speed >= kStrafeRunSpeed) {
        components.StopShootingPlayer();
      } else {
        FacePlayer(blackboard, components);
        body.SetLookWhereMoving(false);
        body.SetShootPlayer(blackboard.lineOfSight);
        AimAtPlayer(blackboard, components);
      }
    }
    WalkTo(components, target);
    co_await engine::NextFrame{};
    if (CoverPoint* point = assigned()) target = point->transform().position();
  }

  const double leaveTime = Body(components)->world().time().time + waitTime;
  body.SetMove(false);
  components.StopNavigating();
  Label(components, "AT COVER");
  for (;;) {
    engine::GameObject* self = Body(components);
    if (self->world().time().time >= leaveTime) {
      components.AdvanceState();
      co_return;
    }
    if (blackboard.lineOfSight) {
      body.SetSpeed(0.0f);
      FacePlayer(blackboard, components);
      body.SetShootPlayer(true);
      AimAtPlayer(blackboard, components);
    } else {
      body.SetLookDirection(self->transform().forward());
      body.SetTurn(false);
      components.StopShootingPlayer();
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine AIStates::GotoPosition(AIBlackboard& blackboard, int bufferIndex, float speed,
                                       ComponentBlackboard& components, float radius, float waitTime, bool waiting) {
  if (!HasLocomotion(components, "GotoPosition")) co_return;
  Label(components, "Going to a place");
  blackboard.waiting = waiting;
  components.StopShootingPlayer();
  engine::Vec3 target(0.0f);
  if (bufferIndex >= 0 && bufferIndex < static_cast<int>(blackboard.positionBuffer.size()))
    target = blackboard.positionBuffer[static_cast<std::size_t>(bufferIndex)];
  const bool real = glm::length(target) > kEmptySlot;
  if (real) SetDestination(components, target);
  StartWalking(components, speed, true);
  while (real && !Reached(components, target, radius)) {
    WalkTo(components, target);
    co_await engine::NextFrame{};
  }
  Stop(components);
  if (waitTime > 0.0f) co_await engine::WaitSeconds{waitTime};
  components.AdvanceState();
}

engine::Routine AIStates::GotoPlayer(AIBlackboard& blackboard, float speed, ComponentBlackboard& components,
                                     bool waiting) {
  if (!HasLocomotion(components, "GotoPlayer")) co_return;
  LocomotionRequests& body = *components.locomotion;
  Label(components, "GOTO");
  blackboard.waiting = waiting;
  components.StopShootingPlayer();
  if (const engine::GameObject* player = blackboard.player.get())
    SetDestination(components, player->transform().position());
  co_await engine::NextFrame{};
  for (;;) {
    if (blackboard.CanSeePlayer()) {
      body.SetSpeed(kApproachSpeed);
      body.SetShootPlayer(true);
      AimAtPlayer(blackboard, components);
    } else {
      body.SetSpeed(speed);
      components.StopShootingPlayer();
    }
    body.SetLookWhereMoving(true);
    body.SetTurn(false);
    body.SetMove(true);
    if (const engine::GameObject* player = blackboard.player.get()) WalkTo(components, player->transform().position());
    co_await engine::WaitSeconds{kGotoPlayerStep};
  }
}

}  // namespace SquadAI
