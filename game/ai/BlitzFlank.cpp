/*
 * Fills five states and the table that jumps between them. Table numbers are positions in the list
 * built by ConfigureStates, so the two must change together.
 */
#include "game/ai/BlitzFlank.h"

#include "game/ai/AIBlackboard.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/AIStates.h"
#include "game/ai/ComponentBlackboard.h"

namespace SquadAI {

void BlitzFlank::Init(AIStatemachineManager& m) {
  AIStatemachine::Init(m);
  // State 0 has no row, so seeing the player does not cut the route search short.
  transitions = {
      {AIConditions::CanSeePlayer, false, 1, 4},
      {AIConditions::CanSeePlayer, false, 2, 4},
      {AIConditions::CanSeePlayer, false, 3, 4},
      {AIConditions::LostPlayer, false, 4, AITransition::kPanic},
  };
}

void BlitzFlank::ConfigureStates() {
  // Clearing first keeps a repeated call from appending a second set; the early return then leaves
  // the list empty.
  states.clear();
  ComponentBlackboard* components = manager ? manager->Components() : nullptr;
  if (!blackboardReference || !components) return;
  AIBlackboard& b = *blackboardReference;
  ComponentBlackboard& c = *components;
  states.reserve(kStateCount);
  states.push_back(AIStates::CalculateFlank(b, c));
  states.push_back(AIStates::GotoPosition(b, 0, 8.0f, c, 6.0f, 0.0f, false));
  states.push_back(AIStates::GotoPosition(b, 1, 8.0f, c, 6.0f, 0.0f, false));
  states.push_back(AIStates::GotoPlayer(b, 8.0f, c, false));
  states.push_back(AIStates::StandardAttack(b, c));
}

}  // namespace SquadAI
