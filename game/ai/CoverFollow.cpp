/*
 * Builds a follow state, a cover state and an attack state, with a table whose rows all leave the
 * follow state. No row leads out of the attack, so the table does not bring the machine back to
 * following.
 */
#include "game/ai/CoverFollow.h"

#include "game/ai/AIBlackboard.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/AIStates.h"
#include "game/ai/ComponentBlackboard.h"
#include "game/ai/MachineArguments.h"

namespace SquadAI {

void CoverFollow::Init(AIStatemachineManager& m) {
  AIStatemachine::Init(m);
  transitions = {
      {AIConditions::CanSeePlayer, false, 0, 2},
      {AIConditions::InDanger, false, 0, 2},
      {AIConditions::HasLeader, true, 0, 2},
  };
}

void CoverFollow::ConfigureStates() {
  states.clear();
  ComponentBlackboard* components = manager ? manager->Components() : nullptr;
  if (!blackboardReference || !components) return;
  AIBlackboard& b = *blackboardReference;
  ComponentBlackboard& c = *components;
  states.reserve(kStateCount);
  // A virtual call: a derived class replaces this state and keeps the rest.
  states.push_back(FollowState(b, c));
  states.push_back(AIStates::GotoCover(b, c, 8.0f, true, RandomHoldSeconds(), false));
  states.push_back(AIStates::StandardAttack(b, c));
}

engine::Routine CoverFollow::FollowState(AIBlackboard& blackboard, ComponentBlackboard& components) {
  return AIStates::FollowLeader(blackboard, components, 6.0f, 0);
}

}  // namespace SquadAI
