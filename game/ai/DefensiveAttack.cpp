/*
 * Sets up a standing attack with two ways out, cover when hurt and an approach when the player is
 * lost; the table refers to states by their position in the list.
 */
#include "game/ai/DefensiveAttack.h"

#include "game/ai/AIBlackboard.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/AIStates.h"
#include "game/ai/ComponentBlackboard.h"

namespace SquadAI {

void DefensiveAttack::Init(AIStatemachineManager& m) {
  AIStatemachine::Init(m);
  // Healthy is inverted, so the first row fires on poor health. States 1 and 2 have no rows and
  // are not interrupted by the table.
  transitions = {
      {AIConditions::Healthy, true, 0, 1},
      {AIConditions::LostPlayer, false, 0, 2},
  };
}

void DefensiveAttack::ConfigureStates() {
  states.clear();
  ComponentBlackboard* components = manager ? manager->Components() : nullptr;
  if (!blackboardReference || !components) return;
  AIBlackboard& b = *blackboardReference;
  ComponentBlackboard& c = *components;
  states.reserve(kStateCount);
  states.push_back(AIStates::StandAndShootPlayer(b, c));
  states.push_back(AIStates::GotoCover(b, c, 8.0f, true, 4.0f, false));
  states.push_back(AIStates::ApproachAttack(b, c, 3.0f));
}

}  // namespace SquadAI
