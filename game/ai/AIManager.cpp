/*
 * Keeps the squad list and takes the decisions that span enemies: who throws a grenade, who gets
 * which cover or attack point, and when the last ones switch to pushing. OnUpdate starts a new
 * SquadIteration once the previous pass is done, and a pass visits one enemy per frame.
 * UpdateCover runs beside it as an endless routine, while TrackPlayerMovement, on a timer,
 * supplies playerStill for the grenade check. Both routines walk copies of AISquad, because the
 * list can grow while they wait.
 */
#include "game/ai/AIManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ai/AIBlackboard.h"
#include "game/ai/AIController.h"
#include "game/ai/CoverPoint.h"
#include "game/ai/CustomAIController.h"
#include "game/ai/EnemySpawner.h"

namespace SquadAI {
namespace {

// Entries the cover scan passes over at once: gone, custom, or already holding that kind of point.
bool SkipForPoint(const engine::Ref<AIController>& entry, bool attack) {
  AIController* ai = entry.get();
  if (!ai || ai->customAI) return true;
  const AIBlackboard* blackboard = ai->Blackboard();
  if (!blackboard) return true;
  return attack ? blackboard->BestAntiCover() != nullptr : blackboard->BestCover() != nullptr;
}

}  // namespace

// A cheeseTime of 0 means the timer is not running; the test against 1.0 keeps that from counting
// as a time already passed.
bool AIManager::OneLeft() const { return aliveCount == 1 && cheeseTime > 1.0 && cheeseTime < world().time().time; }

void AIManager::OnCreate() { SquadManager = this; }

// The cover points and the player are collected at the start, so every object of the level
// (loaded or built in the same frame) is there, whatever order it was created in.
void AIManager::OnStart() {
  CollectCoverPoints();
  // A delay of zero or less switches the handing out of cover and attack points off altogether.
  if (coverUpdateDelayTime > 0.0f) StartRoutine(UpdateCover());
  // The method is looked up by name, so the string must match the one given in Register.
  InvokeRepeating("TrackPlayerMovement", kMovementPeriod, kMovementPeriod);
  nextGrenadeThrow = world().time().time + kGrenadeStartDelay;
}

void AIManager::CollectCoverPoints() {
  coverPoints.clear();
  std::vector<engine::GameObject*> tagged;
  world().FindAllWithTag("Cover", tagged);
  for (engine::GameObject* object : tagged) {
    CoverPoint* point = object->GetComponent<CoverPoint>();
    if (!point) continue;
    point->SetPlayer(player.get());
    point->SetOccupied(false);
    coverPoints.emplace_back(point);
  }
  // Besides having nothing to shuffle, an empty list would make the unsigned size() - 1 below wrap
  // around.
  if (coverPoints.size() < 2) return;
  engine::Random& random = engine::GlobalRandom();
  // Fisher-Yates shuffle: going down from the last slot, each is swapped with a randomly drawn one
  // at or before it. UpdateCover visits the points in this order, so it varies which are offered
  // first.
  for (std::size_t k = coverPoints.size() - 1; k >= 1; --k) {
    const auto j = static_cast<std::size_t>(random.Range(0, static_cast<int>(k) + 1));
    std::swap(coverPoints[k], coverPoints[j]);
  }
}

void AIManager::OnUpdate() {
  // Only one pass may run at a time, since passes share passSquad_ and the flag is cleared at the
  // end of the pass.
  if (iteratingOverAis) return;
  iteratingOverAis = true;
  StartRoutine(SquadIteration());
}

engine::Routine AIManager::SquadIteration() {
  // Enemies spawned during the pass are seen by the next one. The copy reuses the buffer of
  // the previous passes, so a pass allocates nothing unless the squad outgrew it.
  passSquad_.assign(AISquad.begin(), AISquad.end());
  int count = 0;
  for (std::size_t i = 0; i < passSquad_.size(); ++i) {
    AIController* ai = passSquad_[i].get();
    // Destroyed entries are passed over without spending a frame, so a pass over ten entries with
    // four alive takes about four frames.
    if (!ai) continue;
    ++count;
    if (!dynamic_cast<CustomAIController*>(ai)) {
      CheckGrenades(*ai);
      PushOnLastAlive(*ai);
    }
    co_await engine::NextFrame{};
  }
  // Published only when the pass is complete, so PushOnLastAlive works with the previous pass's
  // count during a pass.
  aliveCount = count;
  // The timer is set once, when a pass first counts a single enemy: at second 40 it becomes 46,
  // and later passes leave it there. Any other count resets it.
  if (count != 1) cheeseTime = 0.0;
  else if (cheeseTime < 1.0) cheeseTime = world().time().time + 6.0;
  iteratingOverAis = false;
}

void AIManager::PushOnLastAlive(AIController& ai) {
  if (aliveCount > kPushAliveCount || !EnemySpawner::SPAWNING_ENEMIES) return;
  AIStatemachineManager* manager = ai.stateMachine.get();
  // An enemy whose type is already Pusher is left alone, so its attack is not re-evaluated on
  // every pass.
  if (!manager || manager->AIType == AIStatemachineManager::EnemyType::Pusher) return;
  manager->ReEvaluateAttack(AIStatemachineManager::EnemyType::Pusher);
}

// The first failing condition ends the check.
void AIManager::CheckGrenades(AIController& ai) {
  const double now = world().time().time;
  if (!playerStill || !(nextGrenadeThrow < now)) return;
  if (!allowGrenades || !ai.canThrowGrenade) return;
  const AIBlackboard* blackboard = ai.Blackboard();
  if (!blackboard || blackboard->LostPlayer()) return;
  LocomotionRequests* locomotion = ai.components.locomotion;
  if (!locomotion || locomotion->MoveOverride() || !blackboard->Waiting()) return;
  engine::GameObject* target = player.get();
  if (!target) return;
  const engine::Vec3 from = ai.transform().position();
  const engine::Vec3 at = target->transform().position();
  const float distance = glm::distance(from, at);
  if (!(distance < kGrenadeMaxDistance && distance > kGrenadeMinDistance)) return;
  locomotion->ThrowGrenade(&target->transform());
  // One timer serves the whole squad: a throw by one enemy holds back all the others for the
  // interval.
  nextGrenadeThrow = now + kGrenadeInterval;
  // Both positions are copied, so the order can still be shown after the thrower or the player has
  // moved.
  lastGrenade_ = GrenadeOrder{engine::Ref<AIController>(&ai), now, from, at};
  engine::Log("Grenade");
}

// Compares only the positions at two successive calls, so a player who moved away and came back in
// between counts as still. Without a player the last result stands.
void AIManager::TrackPlayerMovement() {
  engine::GameObject* target = player.get();
  if (!target) return;
  const engine::Vec3 position = target->transform().position();
  playerStill = glm::distance(position, lastPosition) < kStillDistance;
  lastPosition = position;
}

engine::Routine AIManager::UpdateCover() {
  for (;;) {
    coverSquad_.assign(AISquad.begin(), AISquad.end());
    // This wait also gives every round at least one suspension; with no cover points the endless
    // loop would otherwise never hand back control.
    co_await engine::NextFrame{};
    coverPointer_ = 0;
    attackPointer_ = 0;
    for (std::size_t p = 0; p < coverPoints.size(); ++p) {
      // Held as a Ref, not a pointer, because the point can be destroyed during any wait below.
      // That is why it is tested again after each one.
      engine::Ref<CoverPoint> point = coverPoints[p];
      if (!point) continue;
      point->TraceToPlayer();
      // Spreads the traces over time: with 20 points and a delay of 0.5 s, one round takes at
      // least 10 s.
      co_await engine::WaitSeconds{coverUpdateDelayTime};
      engine::GameObject* target = player.get();
      if (!point || !target) continue;
      const engine::Vec3 pointPos = point->transform().position();
      const engine::Vec3 playerPos = target->transform().position();

      for (std::size_t i = coverPointer_; i < coverSquad_.size(); ++i) {
        if (!point) break;
        if (point->Occupied()) break;
        // Skipped entries cost no frame; only an enemy that was measured and turned down does.
        if (SkipForPoint(coverSquad_[i], false)) continue;
        AIController& ai = *coverSquad_[i];
        const engine::Vec3 toPlayer = engine::SafeNormalize(playerPos - ai.currentPosition);
        const engine::Vec3 toPoint = engine::SafeNormalize(pointPos - ai.currentPosition);
        const float d = glm::distance(pointPos, ai.currentPosition);
        // The dot product is 1 when the point lies straight toward the player and -1 when it lies
        // directly away. Points too much in the player's direction are refused, as are those out
        // of range.
        if (glm::dot(toPlayer, toPoint) < kCoverDirectionDot && d < coverRange) {
          // The enemy just served is swapped to the front and the pointer steps past it, so the
          // next point's search starts behind it.
          std::swap(coverSquad_[i], coverSquad_[coverPointer_]);
          ++coverPointer_;
          point->occupier = &ai;
          // Point and enemy each refer to the other; both sides are set together, since
          // AIDebugCollector, for one, reads the use of a point through both.
          ai.Blackboard()->SetBestCover(point.get());
          break;
        }
        co_await engine::NextFrame{};
      }

      for (std::size_t i = attackPointer_; i < coverSquad_.size(); ++i) {
        if (!point) break;
        if (point->Occupied()) break;
        if (SkipForPoint(coverSquad_[i], true)) continue;
        AIController& ai = *coverSquad_[i];
        // Unlike cover, the range here is measured from the player to the point. The enemy itself
        // only has to be far enough from the player.
        if (glm::distance(ai.currentPosition, playerPos) > kAttackMinPlayerDistance &&
            glm::distance(pointPos, playerPos) < antiCoverRange) {
          std::swap(coverSquad_[i], coverSquad_[attackPointer_]);
          ++attackPointer_;
          point->occupier = &ai;
          ai.Blackboard()->SetBestAntiCover(point.get());
          break;
        }
        co_await engine::NextFrame{};
      }
    }
  }
}

AIController* AIManager::SpawnNewAI(const AIController& newAI, const engine::Vec3& spawnPos, const engine::Quat& rot) {
  AIController* copy = world().Spawn(newAI, engine::Pose{spawnPos, rot});
  // Appending is fine in the middle of a pass: the routines walk their own copies and pick up the
  // newcomer on their next round.
  if (copy) AISquad.emplace_back(copy);
  return copy;
}

void AIManager::LoadNewAISM(AIController* ai, StateMachines s) {
  if (!ai || !ai->stateMachine) return;
  ai->stateMachine->LoadNewSM(s);
}

void AIManager::Register(engine::TypeRegistry& registry) {
  registry.Component<AIManager>("AIManager")
      .Field("player", &AIManager::player)
      .Field("AISquad", &AIManager::AISquad)
      .Field("coverRange", &AIManager::coverRange)
      .Field("antiCoverRange", &AIManager::antiCoverRange)
      .Field("coverUpdateDelayTime", &AIManager::coverUpdateDelayTime)
      .Field("allowGrenades", &AIManager::allowGrenades)
      .Method("TrackPlayerMovement", &AIManager::TrackPlayerMovement);
}

}  // namespace SquadAI
