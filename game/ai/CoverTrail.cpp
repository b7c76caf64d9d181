/*
 * Replaces CoverFollow's state 0 with TrailLeader, using leader slot 0.
 */
#include "game/ai/CoverTrail.h"

#include "game/ai/AIStates.h"

namespace SquadAI {

engine::Routine CoverTrail::FollowState(AIBlackboard& blackboard, ComponentBlackboard& components) {
  return AIStates::TrailLeader(blackboard, components, 0);
}

}  // namespace SquadAI
