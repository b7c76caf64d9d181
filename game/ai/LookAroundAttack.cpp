/*
 * Sets up a four-state machine: Init fills the transition table and ConfigureStates builds the
 * states whose positions in the list the table's numbers refer to.
 */
#include "game/ai/LookAroundAttack.h"

#include "engine/core/Log.h"
#include "game/ai/AIBlackboard.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/AIStates.h"
#include "game/ai/ComponentBlackboard.h"

namespace SquadAI {

void LookAroundAttack::Init(AIStatemachineManager& m) {
  AIStatemachine::Init(m);
  // Columns are condition, negate, from state, to state: {Healthy, true, 1, 2} leaves shooting for
  // cover when Healthy does not hold. No row leaves state 2 or 3.
  transitions = {
      {AIConditions::CanSeePlayer, false, 0, 1},
      {AIConditions::Healthy, true, 1, 2},
      {AIConditions::LostPlayer, false, 1, 3},
  };
}

void LookAroundAttack::ConfigureStates() {
  engine::Logf("Current: {}", currentState);
  states.clear();
  ComponentBlackboard* components = manager ? manager->Components() : nullptr;
  if (!blackboardReference || !components) return;
  AIBlackboard& b = *blackboardReference;
  ComponentBlackboard& c = *components;
  states.reserve(kStateCount);
  states.push_back(AIStates::LookAround(b, c));
  states.push_back(AIStates::StandAndShootPlayer(b, c));
  states.push_back(AIStates::GotoCover(b, c, 6.0f, true, 4.0f, false));
  states.push_back(AIStates::ApproachAttack(b, c, 3.0f));
}

}  // namespace SquadAI
