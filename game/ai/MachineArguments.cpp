/*
 * Derives a movement speed from blackboard distances and a hold time from the global random
 * source.
 */
#include "game/ai/MachineArguments.h"

#include "engine/core/Random.h"
#include "game/ai/AIBlackboard.h"

namespace SquadAI {

float ApproachSpeed(const AIBlackboard& blackboard) {
  // The comparison is strict: at exactly closeAttackRange the speed is 4.
  return blackboard.distanceToPlayer > blackboard.closeAttackRange ? 8.0f : 4.0f;
}

float RandomHoldSeconds() { return static_cast<float>(engine::GlobalRandom().Range(1, 5)); }

}  // namespace SquadAI
