/*
 * Answers whether one transition row holds for an enemy right now, reading its two blackboards
 * without changing them. EvaluateTransitions asks this for the current state's rows in array order
 * until one holds.
 */
#include "game/ai/AIStates.h"

#include "game/ai/AIBlackboard.h"
#include "game/ai/ComponentBlackboard.h"
#include "game/player/Health.h"

namespace SquadAI {
namespace {
// A condition that is the exact negation of itself in its inverse form.
bool Sense(bool positive, bool inverse) { return inverse ? !positive : positive; }
// Below / above a threshold; exactly at it neither sense holds.
bool Threshold(float value, float limit, bool inverse) { return inverse ? value > limit : value < limit; }
}  // namespace

bool AIStates::CheckBoleanCondition(const AITransition& row, const AIBlackboard& blackboard,
                                    const ComponentBlackboard& components) {
  // Tested before the sense is applied; treated as an ordinary false condition, an interruption
  // would make inverse rows fire.
  if (components.locomotion && components.locomotion->Interrupted()) return false;
  const bool inverse = row.inverse;
  switch (row.condition) {
    case AIConditions::CanSeePlayer: return Sense(blackboard.lineOfSight, inverse);
    case AIConditions::HasPowerSpot: return Sense(blackboard.BestAntiCover() != nullptr, inverse);
    case AIConditions::HasCover: return Sense(blackboard.BestCover() != nullptr, inverse);
    case AIConditions::LostPlayer: return Sense(blackboard.LostPlayer(), inverse);
    // The inverse negates the whole pair, so it holds when the player is not seen as well as when
    // the shot is good.
    case AIConditions::InDanger: return Sense(blackboard.CanSeePlayer() && !blackboard.GoodToShoot(), inverse);
    case AIConditions::PlayerSpotted: return Sense(AIBlackboard::PlayerSpotted(), inverse);
    case AIConditions::Healthy: {
      const Health* health = components.aiHealth.get();
      if (!health) return false;
      // Exactly half counts as not healthy: with a maximum of 100, 50 satisfies the inverse row
      // and 51 the plain one.
      return Sense(health->currentHealth > health->maxHealth * 0.5f, inverse);
    }
    case AIConditions::HasLeader: return Sense(static_cast<bool>(blackboard.squadLeader), inverse);
    case AIConditions::IsRedundant: return Sense(blackboard.redundant, inverse);
    case AIConditions::GoodShoot: return Sense(blackboard.GoodToShoot(), inverse);
    // At 13.4 the plain row holds, at 13.6 the inverse one; at 13.5 the enemy stays in its state
    // as far as this row goes.
    case AIConditions::IsCloseToPlayer: return Threshold(blackboard.distanceToPlayer, kCloseDistance, inverse);
    case AIConditions::InRange: return Threshold(blackboard.distanceToPlayer, blackboard.closeAttackRange, inverse);
  }
  return false;
}

}  // namespace SquadAI
