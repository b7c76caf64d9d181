/*
 * Sets up a four-state attack machine: Init fills the transition table, and ConfigureStates builds
 * the states in the order the table's indices expect, so the two must change together.
 */
#include "game/ai/OffensiveAssault.h"

#include "game/ai/AIBlackboard.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/AIStates.h"
#include "game/ai/ComponentBlackboard.h"
#include "game/ai/MachineArguments.h"

namespace SquadAI {

void OffensiveAssault::Init(AIStatemachineManager& m) {
  AIStatemachine::Init(m);
  transitions = {
      {AIConditions::GoodShoot, false, 0, 3},
      {AIConditions::LostPlayer, false, 3, 0},
      {AIConditions::IsRedundant, false, 0, 2},
      {AIConditions::IsRedundant, false, 3, 0},
  };
}

void OffensiveAssault::ConfigureStates() {
  states.clear();
  ComponentBlackboard* components = manager ? manager->Components() : nullptr;
  if (!blackboardReference || !components) return;
  AIBlackboard& b = *blackboardReference;
  ComponentBlackboard& c = *components;
  states.reserve(kStateCount);
  // The speed is worked out once per build: 8 beyond closeAttackRange, otherwise 4. A later change
  // in distance does not alter it until ConfigureStates runs again.
  states.push_back(AIStates::GotoPlayer(b, ApproachSpeed(b), c, false));
  states.push_back(AIStates::GotoCover(b, c, 4.0f, true, 2.0f, false));
  states.push_back(AIStates::GotoCover(b, c, 4.0f, true, 0.0f, true));
  states.push_back(AIStates::StandAndShootPlayer(b, c));
}

}  // namespace SquadAI
