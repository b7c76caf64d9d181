/*
 * Sets up a six-state patrol machine. State 0 computes the path, states 1 to 4 walk to its points
 * 0 to 3, and state 5 shoots; the transition table refers to these positions, so reordering the
 * pushes would break it.
 */
#include "game/ai/Patrol.h"

#include "engine/core/Log.h"
#include "game/ai/AIBlackboard.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/AIStates.h"
#include "game/ai/ComponentBlackboard.h"

namespace SquadAI {

void Patrol::Init(AIStatemachineManager& m) {
  engine::Log("PATROL");
  AIStatemachine::Init(m);
  // State 0 has no sight row, so the table reacts to the player only from the walking states.
  // LostPlayer returns to 1, not 0, which reuses the path already computed.
  transitions = {
      {AIConditions::CanSeePlayer, false, 1, 5}, {AIConditions::CanSeePlayer, false, 2, 5},
      {AIConditions::CanSeePlayer, false, 3, 5}, {AIConditions::CanSeePlayer, false, 4, 5},
      {AIConditions::LostPlayer, false, 5, 1},
  };
}

void Patrol::ConfigureStates() {
  engine::Log("Configure PATROL");
  states.clear();
  ComponentBlackboard* components = manager ? manager->Components() : nullptr;
  if (!blackboardReference || !components) return;
  AIBlackboard& b = *blackboardReference;
  ComponentBlackboard& c = *components;
  states.reserve(kStateCount);
  states.push_back(AIStates::CalculatePatrolPath(b, c, 80.0f));
  states.push_back(AIStates::GotoPosition(b, 0, 3.0f, c, 3.0f, 3.0f, true));
  states.push_back(AIStates::GotoPosition(b, 1, 3.0f, c, 3.0f, 3.0f, true));
  states.push_back(AIStates::GotoPosition(b, 2, 3.0f, c, 3.0f, 3.0f, true));
  states.push_back(AIStates::GotoPosition(b, 3, 3.0f, c, 3.0f, 3.0f, true));
  states.push_back(AIStates::StandAndShootPlayer(b, c));
}

}  // namespace SquadAI
