/*
 * Hands out opening machines by place in the release order. Assign counts the enemies in released_
 * and keeps the first squad member's transform in leader_ for the later ones, so one object must
 * serve the whole wave, in spawn order.
 */
#include "game/ai/WaveOrders.h"

#include "game/ai/AIBlackboard.h"
#include "game/ai/AIController.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/EnemyWave.h"

namespace SquadAI {

WaveOrders::WaveOrders(const EnemyWave& wave)
    : squadSize_(wave.squadSize), patrolSeconds_(wave.patrolSeconds), cautious_(wave.cautiousAttack) {}

void WaveOrders::Assign(AIController& enemy) {
  AIStatemachineManager* manager = enemy.stateMachine.get();
  if (!manager) return;
  const int place = released_++;
  if (place < squadSize_) {
    if (place == 0) {
      leader_ = &enemy.transform();
      manager->openingMachine = StateMachines::SquadApproach;
      return;
    }
    // A leader killed before its followers arrive leaves them none: their managers replace the
    // follower machine on their first frame.
    if (AIBlackboard* blackboard = enemy.Blackboard()) blackboard->squadLeader = leader_;
    // With a squadSize of 4, places 1 and 3 get FrontCover, place 2 gets BackCover, and place 4 is
    // the first to skip this block.
    manager->openingMachine = place % 2 == 1 ? StateMachines::FrontCover : StateMachines::BackCover;
    return;
  }
  const StateMachines fight = cautious_ ? StateMachines::CautiousApproach : StateMachines::GotoAndAttack;
  // Stored even when the opening is a patrol, because openingMachine then no longer tells which
  // fight was chosen.
  manager->alertMachine = fight;
  manager->patrolSeconds = patrolSeconds_;
  manager->openingMachine = patrolSeconds_ > 0.0f ? StateMachines::Patrol : fight;
}

}  // namespace SquadAI
