/*
 * Feeds one enemy's blackboard with what it perceives. OnCreate finds the player and makes the
 * blackboard; OnUpdate then spreads the sight, cover and distance checks over different frames of
 * a cycle and keeps a redundancy routine going across frames. Sight flows from ray casts to
 * lineOfSight, and from there through the view angle and the starting grace period to
 * SetCanSeePlayer. Without a blackboard, as when no player was found, updates and trigger events
 * do nothing.
 */
#include "game/ai/AIController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/ai/AIManager.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/CoverPoint.h"
#include "game/ai/EnemySpawner.h"
#include "game/enemies/EnemyUpdateOrder.h"

namespace SquadAI {

// The blackboard and the squad snapshot are not copied, so the copy starts without them, and
// checkingRedundancy is cleared because the source's routine does not belong to the copy.
AIController::AIController(const AIController& other)
    : engine::Component(other),
      components(other.components),
      stateMachine(other.stateMachine),
      Player(other.Player),
      intendedRange(other.intendedRange),
      visionMask(other.visionMask),
      canThrowGrenade(other.canThrowGrenade),
      timeBeforeLost(other.timeBeforeLost),
      customAI(other.customAI),
      currentPosition(other.currentPosition),
      graceEnded(other.graceEnded),
      graceStamp(other.graceStamp),
      missedLines(other.missedLines),
      checkingRedundancy(false) {}

engine::GameObject* AIController::GetPlayer() {
  if (!Player) Player = world().FindWithTag("Player");
  return Player.get();
}

void AIController::OnCreate() {
  if (!GetPlayer()) {
    world().Destroy(&gameObject());
    return;
  }
  blackboard_ = std::make_unique<AIBlackboard>();
  blackboard_->player = Player;
  blackboard_->closeAttackRange = intendedRange;
  blackboard_->timeBeforeLost = timeBeforeLost;
  if (engine::NavigationAgent* agent = components.navigation.get()) {
    agent->updatePosition = false;
    agent->updateRotation = false;
  }
  if (!components.locomotion) {
    engine::GameObject* body = components.aiObject ? components.aiObject.get() : &gameObject();
    components.locomotion = body->GetComponentInChildren<LocomotionRequests>(true);
  }
  components.controller = this;
  components.stateMachineManager = stateMachine;
  EnemySpawner::SPAWNING_ENEMIES = false;
  graceStamp = world().time().time + kGraceSeconds;
}

int AIController::UpdateGroup() const { return EnemyUpdateOrder::kPerception; }

void AIController::OnUpdate() {
  if (!blackboard_) return;
  const double now = world().time().time;
  // Latches: once true, later changes to graceStamp cannot bring the grace period back.
  if (!graceEnded) graceEnded = now > graceStamp;

  // At most one check runs per frame, so a value on the blackboard can be a whole cycle old when
  // read.
  switch (static_cast<int>(world().time().frameCount % kPerceptionCycle)) {
    case kSightPhase: UpdateSight(); break;
    case kCoverPhase: UpdateCover(); break;
    case kDistancePhase: UpdateDistance(); break;
    default: break;
  }

  // Updated after the checks, so UpdateCover measures from the position of the previous update.
  currentPosition = transform().position();

  if (!checkingRedundancy) {
    // Raised before the start, so a pass that ends within the call is not marked as running
    // afterwards; lowered again if the routine could not start.
    checkingRedundancy = true;
    if (!StartRoutine(CheckRedundancySequence())) checkingRedundancy = false;
  }

  engine::GameObject* player = Player.get();
  // The height gap counts in both directions, so an enemy far above the player is removed too.
  if (player && std::abs(player->transform().position().y - currentPosition.y) > kFallOutHeight)
    world().Destroy(&gameObject());
}

void AIController::UpdateDistance() {
  if (engine::GameObject* player = Player.get())
    blackboard_->distanceToPlayer = glm::distance(transform().position(), player->transform().position());
}

void AIController::UpdateCover() {
  if (CoverPoint* cover = blackboard_->BestCover()) {
    const float distance = glm::distance(cover->transform().position(), currentPosition);
    // Cover is given up when its point can see the player, an attack point when it cannot.
    if (distance > kCoverKeepDistance || cover->CanSeePlayer()) {
      cover->SetOccupied(false);
      blackboard_->SetBestCover(nullptr);
    }
  }
  if (CoverPoint* attack = blackboard_->BestAntiCover()) {
    const float distance = glm::distance(attack->transform().position(), currentPosition);
    if (distance > kAntiCoverKeepDistance || !attack->CanSeePlayer()) {
      attack->SetOccupied(false);
      blackboard_->SetBestAntiCover(nullptr);
    }
  }
}

void AIController::UpdateSight() {
  const bool sight = LineOfSight(kSightSpread, 0.0f, kSightRaysNeeded);
  missedLines = sight ? 0 : missedLines + 1;
  // Has to be stored before the CanSeePlayer() call below, which reads it.
  blackboard_->lineOfSight = sight;
  // During the grace period a missed sighting leaves at least 0.1 s to go: at 10.0 a stamp of
  // 10.05 becomes 10.1, while 12.0 stays.
  if (!graceEnded && !sight) graceStamp = std::max(world().time().time + 0.1, graceStamp);
  blackboard_->SetCanSeePlayer(CanSeePlayer() && graceEnded);
}

bool AIController::LineOfSight(float o, float backwardsOffset, int rayCount) {
  engine::GameObject* player = Player.get();
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(world());
  if (!player || !physics) return rayCount <= 0;
  const engine::Vec3 target = player->transform().position();
  int count = 0;
  for (const engine::Vec3& origin : SightRayOrigins(target, o, backwardsOffset)) {
    const engine::Vec3 direction = target - origin;
    if (glm::dot(direction, direction) <= 0.0f) continue;  // standing in the player: no ray to cast
    const auto hit = physics->Raycast(origin, direction, kSightLength, visionMask);
    if (hit && hit->gameObject().CompareTag("Player")) ++count;
  }
  return count >= rayCount;
}

std::array<engine::Vec3, 2> AIController::SightRayOrigins(const engine::Vec3& target, float o,
                                                          float backwardsOffset) const {
  const engine::Transform& body = transform();
  const engine::Vec3 base = body.position() + engine::kUp * kEyeHeight - body.forward() * backwardsOffset;
  // The cross product with up is level and at right angles to the line of sight, so the origins
  // sit o to either side of base.
  const engine::Vec3 side = engine::SafeNormalize(glm::cross(target - base, engine::kUp)) * o;
  return {base + side, base - side};
}

bool AIController::CanSeePlayer() const {
  const engine::GameObject* player = Player.get();
  if (!player || !blackboard_) return false;
  const engine::Vec3 eye = transform().position() + engine::kUp;
  const float angle = engine::Angle(transform().forward(), player->transform().position() - eye);
  // The angle only rules out a player already lost. One still seen, or inside the lose window, is
  // judged by the rays alone, even behind the enemy.
  if (angle > kFieldOfView && blackboard_->LostPlayer()) return false;
  return blackboard_->lineOfSight;
}

engine::Routine AIController::CheckRedundancySequence() {
  redundancySquad_.clear();
  // A copy, because the squad may change while the routine waits between frames.
  if (AIManager* squad = AIManager::SquadManager.get())
    redundancySquad_.assign(squad->AISquad.begin(), squad->AISquad.end());
  bool result = false;
  for (std::size_t i = 0; i < redundancySquad_.size(); ++i) {
    AIController* mate = redundancySquad_[i].get();
    if (!mate || !mate->Blackboard()) continue;
    if (mate != this) {
      const float apart = glm::distance(mate->transform().position(), transform().position());
      if (apart < kRedundancyRadius && mate->Blackboard()->distanceToPlayer > blackboard_->distanceToPlayer) {
        // One such mate ends the pass either way; until the margin after the grace period is over,
        // the answer is false.
        result = world().time().time > graceStamp + kRedundancyMargin;
        break;
      }
    }
    // One live mate per frame, this enemy included; empty entries cost no frame. The old verdict
    // stays on the blackboard until the pass ends.
    co_await engine::NextFrame{};
  }
  blackboard_->redundant = result;
  checkingRedundancy = false;
}

void AIController::OnDisable() {
  // Deactivation stops the redundancy pass mid-way; the next update after reactivation starts a
  // new one instead of waiting for a pass that will never finish.
  checkingRedundancy = false;
}

void AIController::OnTriggerStay(engine::Collider& other) {
  // Each call renews the stamp, so the critical state ends 0.2 s after the last one.
  if (blackboard_ && other.gameObject().CompareTag("CriticalSpot"))
    blackboard_->critSpotTime = world().time().time + 0.2;
}

void AIController::Register(engine::TypeRegistry& registry) {
  registry.Component<AIController>("AIController")
      .Field("components", &AIController::components)
      .Field("stateMachine", &AIController::stateMachine)
      .Field("Player", &AIController::Player)
      .Field("intendedRange", &AIController::intendedRange)
      .Field("visionMask", &AIController::visionMask)
      .Field("canThrowGrenade", &AIController::canThrowGrenade)
      .Field("timeBeforeLost", &AIController::timeBeforeLost)
      .Field("customAI", &AIController::customAI);
}

}  // namespace SquadAI
