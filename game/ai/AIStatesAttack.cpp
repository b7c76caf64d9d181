// The fighting states: standing and shooting, the cover-to-cover attack, the approach attack and
// the flank route search. Each routine reads the blackboards every frame, so what perception
// and the squad tactics write takes effect on the next frame; the locomotion decides whether a
// requested shot actually leaves the weapon.
#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/ai/AIBlackboard.h"
#include "game/ai/AIController.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/AIStates.h"
#include "game/ai/ComponentBlackboard.h"
#include "game/ai/CoverPoint.h"
#include "game/ai/FlankCalculator.h"

namespace SquadAI {
namespace {

// Receives the requests of a routine whose enemy has no locomotion, so the routines need no
// checks of their own; it holds nothing.
class NoLocomotion final : public LocomotionRequests {
 public:
  void SetMove(bool) override {}
  void SetMoveDirection(const engine::Vec3&) override {}
  engine::Vec3 MoveDirection() const override { return engine::Vec3(0.0f); }
  void SetSpeed(float) override {}
  void SetLookWhereMoving(bool) override {}
  void SetTurn(bool) override {}
  void SetLookDirection(const engine::Vec3&) override {}
  void ResetWalkAngle() override {}
  void SetShootPlayer(bool) override {}
  void AimAt(engine::Transform&) override {}
  bool Interrupted() const override { return false; }
  void ThrowGrenade(engine::Transform*) override {}
  bool MoveOverride() const override { return false; }
};

LocomotionRequests& Body(ComponentBlackboard& components) {
  static NoLocomotion none;
  return components.locomotion ? *components.locomotion : none;
}

double Now() { return engine::World::Current().time().time; }

void Label(ComponentBlackboard& components, const char* label) {
  if (AIStatemachineManager* manager = components.stateMachineManager.get()) manager->state = label;
}

engine::Vec3 EnemyPosition(const ComponentBlackboard& components) {
  if (engine::GameObject* body = components.aiObject.get()) return body->transform().position();
  return engine::Vec3(0.0f);
}

engine::Transform* PlayerTransform(const AIBlackboard& blackboard) {
  engine::GameObject* player = blackboard.player.get();
  return player ? &player->transform() : nullptr;
}

float DistanceToPlayer(const AIBlackboard& blackboard, const ComponentBlackboard& components) {
  const engine::Transform* player = PlayerTransform(blackboard);
  return player ? glm::distance(player->position(), EnemyPosition(components)) : 0.0f;
}

void SetDestination(ComponentBlackboard& components, const engine::Vec3& target) {
  if (engine::NavigationAgent* agent = components.navigation.get()) agent->SetDestination(target);
}

// Turns the body toward the player, pulls the trigger and aims at him for this frame.
void FaceAndFire(AIBlackboard& blackboard, ComponentBlackboard& components) {
  engine::Transform* player = PlayerTransform(blackboard);
  if (!player) {
    components.StopShootingPlayer();
    return;
  }
  LocomotionRequests& body = Body(components);
  body.SetTurn(true);
  body.SetLookDirection(player->position() - EnemyPosition(components));
  components.ShootPlayer();
  components.AimAtPlayer(*player);
}

// Stands still this frame while firing at the player.
void StandAndFire(AIBlackboard& blackboard, ComponentBlackboard& components) {
  LocomotionRequests& body = Body(components);
  body.SetMove(false);
  body.SetMoveDirection(engine::Vec3(0.0f));
  FaceAndFire(blackboard, components);
}

void HoldFire(ComponentBlackboard& components) {
  Body(components).SetTurn(false);
  components.StopShootingPlayer();
}

// Where an enemy with the player closer than kBackOffRange walks while firing: kBackOffStep
// away from the player, on the enemy's own side and at its own height. With the player straight
// above or below it, its own position.
constexpr float kBackOffRange = 6.0f;
constexpr float kBackOffStep = 5.0f;
engine::Vec3 BackOffPoint(const AIBlackboard& blackboard, const ComponentBlackboard& components) {
  const engine::Vec3 enemy = EnemyPosition(components);
  const engine::Transform* player = PlayerTransform(blackboard);
  if (!player) return enemy;
  engine::Vec3 away = enemy - player->position();
  away.y = 0.0f;
  return enemy + engine::SafeNormalize(away) * kBackOffStep;
}

constexpr float kArrivalDistance = 2.0f;  // StandardAttack reaches its point within this
constexpr int kMinimumHoldSeconds = 2;    // a hold lasts max(2, draw of 1 .. 7) seconds
constexpr int kLongestHoldSeconds = 7;
constexpr float kApproachLeaveMargin = 7.0f;  // ApproachAttack leaves its hold this far past the range
constexpr double kApproachBreakSeconds = 2.5;

}  // namespace

engine::Routine AIStates::StandAndShootPlayer(AIBlackboard& blackboard, ComponentBlackboard& components) {
  Label(components, "STAND AND SHOOT");
  blackboard.waiting = true;
  components.StopNavigating();
  Body(components).ResetWalkAngle();
  Body(components).SetMove(false);
  Body(components).SetSpeed(0.0f);
  for (;;) {
    if (blackboard.lineOfSight) StandAndFire(blackboard, components);
    else HoldFire(components);
    components.StopNavigating();
    co_await engine::NextFrame{};
  }
}

engine::Routine AIStates::StandardAttack(AIBlackboard& blackboard, ComponentBlackboard& components) {
  blackboard.waiting = true;
  Body(components).SetMove(false);
  Body(components).SetSpeed(3.0f);
  components.StopNavigating();
  for (;;) {
    // Hold: fire from where it stands, backing off while firing at a player who comes close.
    const int draw = engine::GlobalRandom().Range(1, kLongestHoldSeconds + 1);
    const double holdEnd = Now() + std::max(kMinimumHoldSeconds, draw);
    Body(components).SetMove(false);
    while (Now() < holdEnd) {
      const bool seen = blackboard.CanSeePlayer();
      if (blackboard.distanceToPlayer > kBackOffRange || !seen) {
        if (seen) StandAndFire(blackboard, components);
        else HoldFire(components);
        components.StopNavigating();
      } else {
        LocomotionRequests& body = Body(components);
        body.SetMove(true);
        body.SetTurn(true);
        body.SetLookWhereMoving(false);
        FaceAndFire(blackboard, components);
        components.Navigate();
        SetDestination(components, BackOffPoint(blackboard, components));
      }
      co_await engine::NextFrame{};
    }

    // Move: to the attack position (six chances in ten) or the cover point, drawn now and kept
    // even when the squad tactics reassign the blackboard's points on the way.
    const bool attackPosition = engine::GlobalRandom().Range(0, 10) > 3;
    engine::Ref<CoverPoint> point(attackPosition ? blackboard.BestAntiCover() : blackboard.BestCover());
    if (CoverPoint* chosen = point.get()) {
      const engine::Vec3 target = chosen->gameObject().transform().position();
      LocomotionRequests& body = Body(components);
      body.SetMove(true);
      SetDestination(components, target);
      body.SetTurn(true);
      body.SetLookWhereMoving(false);
      // A point destroyed on the way ends the move as an arrival would.
      while (point && glm::distance(target, EnemyPosition(components)) > kArrivalDistance) {
        components.Navigate();
        if (blackboard.lineOfSight) FaceAndFire(blackboard, components);
        else components.StopShootingPlayer();
        co_await engine::NextFrame{};
      }
      continue;
    }

    // Neither point: chase the player until he is in sight within the attack range.
    LocomotionRequests& body = Body(components);
    body.SetTurn(false);
    body.SetLookWhereMoving(true);
    body.SetMove(true);
    components.StopShootingPlayer();
    for (;;) {
      const float distance = DistanceToPlayer(blackboard, components);
      const bool seen = blackboard.CanSeePlayer();
      if (distance <= blackboard.closeAttackRange && seen) break;
      engine::Transform* player = PlayerTransform(blackboard);
      if (seen && player) {
        components.AimAtPlayer(*player);
        components.ShootPlayer();
      } else {
        components.StopShootingPlayer();
      }
      if (player) SetDestination(components, player->position());
      components.Navigate();
      co_await engine::NextFrame{};
    }
  }
}

engine::Routine AIStates::ApproachAttack(AIBlackboard& blackboard, ComponentBlackboard& components, float speed) {
  blackboard.waiting = true;
  engine::Log("Attack");
  Body(components).SetSpeed(speed);
  Body(components).SetTurn(false);
  Body(components).SetMove(true);
  components.StopShootingPlayer();
  for (;;) {
    // Approach: walk at the player, firing while he is seen.
    for (;;) {
      const float distance = DistanceToPlayer(blackboard, components);
      const bool seen = blackboard.CanSeePlayer();
      if (distance <= blackboard.closeAttackRange && seen) break;
      LocomotionRequests& body = Body(components);
      if (seen) {
        body.SetLookWhereMoving(false);
        FaceAndFire(blackboard, components);
      } else {
        body.SetLookWhereMoving(true);
        body.SetTurn(false);
        components.StopShootingPlayer();
      }
      if (engine::Transform* player = PlayerTransform(blackboard)) SetDestination(components, player->position());
      components.Navigate();
      co_await engine::NextFrame{};
    }

    // Hold: fire from here (still drifting along the last path direction) until the player is
    // well out of range or has been out of sight for the break time.
    const float leaveDistance = blackboard.closeAttackRange + kApproachLeaveMargin;
    double breakTime = 0.0;
    bool seenBefore = true;
    for (;;) {
      if (!(DistanceToPlayer(blackboard, components) < leaveDistance)) break;
      const bool seen = blackboard.CanSeePlayer();
      if (seen) {
        FaceAndFire(blackboard, components);
      } else {
        if (seenBefore) breakTime = Now() + kApproachBreakSeconds;
        else if (Now() > breakTime) break;
        Body(components).SetTurn(false);
      }
      seenBefore = seen;
      co_await engine::NextFrame{};
    }
  }
}

engine::Routine AIStates::CalculateFlank(AIBlackboard& blackboard, ComponentBlackboard& components) {
  engine::Log("CalculatingFlank");
  Label(components, "Calculating Flank");
  components.StopNavigating();
  Body(components).SetMove(false);
  blackboard.waiting = false;
  co_await engine::NextFrame{};
  co_await engine::EndOfFrame{};

  blackboard.positionBuffer[0] = engine::Vec3(0.0f);
  blackboard.flankRoute.reset();
  AIController* controller = components.controller.get();
  AIStatemachineManager* manager = components.stateMachineManager.get();
  const engine::Transform* player = PlayerTransform(blackboard);
  if (controller && manager && player) {
    // The search and the listener belong to this routine: leaving the state destroys both, which
    // disconnects the listener and lets the calculator (which outlives its workers) go.
    std::shared_ptr<FlankCalculator> search = FlankCalculator::Create(
        controller->currentPosition, player->position(), 200.0f, 50.0f, 80.0f, manager->flankMask, *manager);
    engine::Connection route = search->OnCalculateFlank.Connect(
        [&components, &blackboard](const std::array<engine::Vec3, 2>& waypoints) {
          components.SetWaypoints(waypoints);
          blackboard.flankRoute = waypoints;
        });
    while (search->Working()) co_await engine::NextFrame{};
    route.Disconnect();
  }
  components.AdvanceState();
}

}  // namespace SquadAI
