/*
 * Turns live enemy and squad state into the plain records the debug view draws. The world overload
 * walks the controllers and hands each one with a blackboard to the single-record overload, which
 * reads the state machine manager and the blackboard and uses three helpers for rays, path and
 * flank route. The squad's side is gathered separately, from AIManager::SquadManager. Records are
 * reused between calls, so each function has to reset or overwrite what it fills, or facts of
 * another enemy would show through.
 */
#include "game/ai/AIDebugCollector.h"

#include <array>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/ai/AIController.h"
#include "game/ai/AIManager.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/CoverPoint.h"

namespace SquadAI {
namespace {

// Size of the stack buffer for one path, and so the most corners a record can hold.
constexpr std::size_t kMaxPathCorners = 32;

// Reads Player directly instead of calling GetPlayer, which would fill an empty reference:
// gathering must not change the controller it observes.
void CollectSightRays(AIController& controller, AIDebugRecord& record) {
  record.sightRays.clear();
  engine::GameObject* player = controller.Player.get();
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(controller.world());
  if (!player || !physics) return;
  const engine::Vec3 target = player->transform().position();
  for (const engine::Vec3& origin : controller.SightRayOrigins(target, AIController::kSightSpread, 0.0f)) {
    const engine::Vec3 direction = target - origin;
    if (glm::dot(direction, direction) <= 0.0f) continue;  // the check casts no ray here either
    AIDebugSightRay ray;
    ray.from = origin;
    const auto hit = physics->Raycast(origin, direction, AIController::kSightLength, controller.visionMask);
    // The direction is as long as the distance to the player, so it is normalised before being
    // stretched to the full sight length. The zero-length case was skipped above and cannot divide
    // by zero here.
    ray.to = hit ? hit->point : origin + glm::normalize(direction) * AIController::kSightLength;
    ray.reachesPlayer = hit && hit->gameObject().CompareTag("Player");
    record.sightRays.push_back(ray);
  }
}

void CollectPath(const AIController& controller, AIDebugRecord& record) {
  record.path.clear();
  const engine::NavigationAgent* agent = controller.components.navigation.get();
  if (!agent || !agent->hasPath() || agent->hasArrived()) return;
  std::array<engine::Vec3, kMaxPathCorners> corners{};
  const int count = agent->PathCorners(corners);
  // One corner alone makes no line, so the path stays empty.
  if (count < 2) return;
  record.path.assign(corners.begin(), corners.begin() + count);
}

// The blackboard keeps the delivered route apart from the position slots the enemy walks by;
// comparing the two tells whether the route is still in use.
void CollectFlankRoute(const AIBlackboard& blackboard, AIDebugRecord& record) {
  record.flankRoute.clear();
  if (!blackboard.flankRoute) return;
  const std::array<engine::Vec3, 2>& route = *blackboard.flankRoute;
  // Another state (a patrol path, a new search) wrote over the slots: no longer walked.
  if (blackboard.positionBuffer[0] != route[0] || blackboard.positionBuffer[1] != route[1]) return;
  // A zero vector marks an unused slot: a route of (5, 0, 3) and (0, 0, 0) yields one waypoint.
  for (const engine::Vec3& waypoint : route)
    if (waypoint != engine::Vec3(0.0f)) record.flankRoute.push_back(waypoint);
}

}  // namespace

// Dereferences the blackboard unchecked, so callers test it first, as the world overload does.
// Every branch also writes its empty value, because the record may have belonged to another enemy
// in the previous frame.
void CollectAIDebug(AIController& controller, AIDebugRecord& record) {
  engine::GameObject& object = controller.gameObject();
  const AIBlackboard& blackboard = *controller.Blackboard();
  record.enemy = &object;
  record.id = object.instanceId();
  record.name = object.name();
  record.position = controller.transform().position();

  const AIStatemachineManager* manager = controller.stateMachine.get();
  record.hasManager = manager != nullptr;
  record.machine = manager ? manager->statemachine : std::string();
  record.state = manager ? manager->state : std::string();
  // State 0 is also what an enemy without a manager reports; hasManager tells the two apart.
  record.currentState = manager ? manager->currentState : 0;
  record.why = manager ? manager->WhyInState() : std::string();

  record.seesPlayer = blackboard.CanSeePlayer();
  record.lineOfSight = blackboard.LineOfSight();
  CollectSightRays(controller, record);
  CollectPath(controller, record);
  CollectFlankRoute(blackboard, record);
  const CoverPoint* cover = blackboard.BestCover();
  record.cover = cover ? std::optional<engine::Vec3>(cover->transform().position()) : std::nullopt;
  const CoverPoint* attack = blackboard.BestAntiCover();
  record.attackPoint = attack ? std::optional<engine::Vec3>(attack->transform().position()) : std::nullopt;
  record.grenade = false;
  if (const AIManager* squad = AIManager::SquadManager.get()) {
    const std::optional<AIManager::GrenadeOrder>& order = squad->LastGrenade();
    record.grenade = order && order->thrower.get() == &controller &&
                     controller.world().time().time - order->time < AIDebugSquad::kGrenadeSeconds;
  }
}

void CollectSquadDebug(engine::World& world, AIDebugSquad& out) {
  out.coverPoints.clear();
  out.playerStill = false;
  out.grenadeShown = false;
  out.grenadeThrower = nullptr;
  const AIManager* squad = AIManager::SquadManager.get();
  // SquadManager is static and shared by all worlds, so a manager living in another world counts
  // as none.
  if (!squad || &squad->world() != &world) return;
  out.playerStill = squad->playerStill;
  for (const engine::Ref<CoverPoint>& ref : squad->Cover()) {
    const CoverPoint* point = ref.get();
    if (!point) continue;
    AIDebugCoverPoint mark;
    mark.position = point->transform().position();
    mark.seesPlayer = point->CanSeePlayer();
    // Being the occupier does not say what the point is used for; the occupier's blackboard does.
    // When it names the point as neither cover nor attack point, the mark stays Free.
    if (const AIController* occupier = point->occupier.get(); occupier && occupier->Blackboard()) {
      if (occupier->Blackboard()->BestCover() == point) mark.use = AIDebugCoverPoint::Use::Cover;
      else if (occupier->Blackboard()->BestAntiCover() == point) mark.use = AIDebugCoverPoint::Use::Attack;
    }
    out.coverPoints.push_back(mark);
  }
  const std::optional<AIManager::GrenadeOrder>& order = squad->LastGrenade();
  // An order given at second 10 is shown while the clock is below 13.
  if (order && world.time().time - order->time < AIDebugSquad::kGrenadeSeconds) {
    out.grenadeShown = true;
    out.grenadeFrom = order->from;
    out.grenadeTarget = order->target;
    // The thrower may be gone by now. The arc is still shown, since the order holds copies of both
    // positions.
    if (const AIController* thrower = order->thrower.get()) out.grenadeThrower = &thrower->gameObject();
  }
}

void CollectAIDebug(engine::World& world, std::vector<AIDebugRecord>& out) {
  std::vector<AIController*> controllers;
  world.FindAll(controllers);
  std::size_t used = 0;
  for (AIController* controller : controllers) {
    if (!controller->Blackboard()) continue;
    // Grows only when there are more enemies than records. Going from five enemies to three
    // overwrites the first three in place, and the resize below drops the other two.
    if (used == out.size()) out.emplace_back();
    CollectAIDebug(*controller, out[used++]);
  }
  out.resize(used);
}

}  // namespace SquadAI
