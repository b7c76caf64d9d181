/*
 * Sets up a three-state attack machine: Init fills the transition table and ConfigureStates pushes
 * the states it indexes, 0 walking, 1 attack position, 2 shooting.
 */
#include "game/ai/SimpleAttack.h"

#include "game/ai/AIBlackboard.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/AIStates.h"
#include "game/ai/ComponentBlackboard.h"

namespace SquadAI {

void SimpleAttack::Init(AIStatemachineManager& m) {
  AIStatemachine::Init(m);
  transitions = {
      {AIConditions::GoodShoot, false, 0, 2},
      {AIConditions::IsRedundant, false, 0, 1},
      {AIConditions::IsRedundant, false, 2, 0},
      {AIConditions::LostPlayer, false, 2, 0},
  };
}

void SimpleAttack::ConfigureStates() {
  // Cleared before the blackboard check, so a build that cannot go ahead leaves no states from an
  // earlier one.
  states.clear();
  ComponentBlackboard* components = manager ? manager->Components() : nullptr;
  if (!blackboardReference || !components) return;
  AIBlackboard& b = *blackboardReference;
  ComponentBlackboard& c = *components;
  states.reserve(kStateCount);
  // The approach speed is fixed at 8 here, whatever the distance to the player.
  states.push_back(AIStates::GotoPlayer(b, 8.0f, c, false));
  states.push_back(AIStates::GotoCover(b, c, 4.0f, true, 0.0f, true));
  states.push_back(AIStates::StandAndShootPlayer(b, c));
}

}  // namespace SquadAI
