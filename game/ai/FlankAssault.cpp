/*
 * Builds the flanking attack from a transition table and a state list that are linked only by
 * index, so the order of the states and the numbers in the table must change together.
 */
#include "game/ai/FlankAssault.h"

#include "game/ai/AIBlackboard.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/AIStates.h"
#include "game/ai/ComponentBlackboard.h"
#include "game/ai/MachineArguments.h"

namespace SquadAI {

void FlankAssault::Init(AIStatemachineManager& m) {
  AIStatemachine::Init(m);
  // Each row gives a condition, whether it is inverted, the state left and the state entered; the
  // last one leaves shooting (4) for cover (5) when the player is out of sight.
  transitions = {
      {AIConditions::CanSeePlayer, false, 1, 3},    {AIConditions::CanSeePlayer, false, 2, 3},
      {AIConditions::GoodShoot, false, 3, 4},       {AIConditions::IsRedundant, false, 4, 5},
      {AIConditions::LostPlayer, true, 5, 0},       {AIConditions::LostPlayer, false, 6, 0},
      {AIConditions::IsCloseToPlayer, false, 1, 3}, {AIConditions::IsCloseToPlayer, false, 2, 3},
      {AIConditions::CanSeePlayer, true, 4, 5},
  };
}

void FlankAssault::ConfigureStates() {
  // Cleared before the blackboard check, so a failed call leaves no states from an earlier one.
  states.clear();
  ComponentBlackboard* components = manager ? manager->Components() : nullptr;
  if (!blackboardReference || !components) return;
  AIBlackboard& b = *blackboardReference;
  ComponentBlackboard& c = *components;
  states.reserve(kStateCount);
  states.push_back(AIStates::CalculateFlank(b, c));
  states.push_back(AIStates::GotoPosition(b, 0, 8.0f, c, 6.0f, 0.0f, false));
  states.push_back(AIStates::GotoPosition(b, 1, 8.0f, c, 6.0f, 0.0f, false));
  states.push_back(AIStates::GotoPlayer(b, ApproachSpeed(b), c, false));
  states.push_back(AIStates::StandAndShootPlayer(b, c));
  states.push_back(AIStates::GotoCover(b, c, 4.0f, true, 0.0f, true));
  states.push_back(AIStates::StandAndShootPlayer(b, c));
}

}  // namespace SquadAI
