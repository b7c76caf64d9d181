/*
 * Builds five states and a table that moves the machine between walking, cover and shooting.
 * States 2 and 4 run the same routine but stand apart so that being redundant can lead to
 * different places.
 */
#include "game/ai/DeffensiveAssault.h"

#include "game/ai/AIBlackboard.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/AIStates.h"
#include "game/ai/ComponentBlackboard.h"

namespace SquadAI {

void DeffensiveAssault::Init(AIStatemachineManager& m) {
  AIStatemachine::Init(m);
  // A redundant robot goes from 2 to cover in 3, but from 4 back to walking in 0. State 3 has no
  // row, so no condition cuts its cover short.
  transitions = {
      {AIConditions::GoodShoot, false, 0, 2},   {AIConditions::IsRedundant, false, 0, 1},
      {AIConditions::IsRedundant, false, 2, 3}, {AIConditions::LostPlayer, false, 2, 0},
      {AIConditions::IsRedundant, false, 4, 0}, {AIConditions::LostPlayer, false, 4, 0},
      {AIConditions::GoodShoot, false, 1, 2},
  };
}

void DeffensiveAssault::ConfigureStates() {
  states.clear();
  ComponentBlackboard* components = manager ? manager->Components() : nullptr;
  if (!blackboardReference || !components) return;
  AIBlackboard& b = *blackboardReference;
  ComponentBlackboard& c = *components;
  states.reserve(kStateCount);
  states.push_back(AIStates::GotoPlayer(b, 8.0f, c, false));
  states.push_back(AIStates::GotoCover(b, c, 4.0f, true, 0.0f, true));
  states.push_back(AIStates::StandAndShootPlayer(b, c));
  states.push_back(AIStates::GotoCover(b, c, 4.0f, true, 3.0f, false));
  states.push_back(AIStates::StandAndShootPlayer(b, c));
}

}  // namespace SquadAI
