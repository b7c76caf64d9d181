/*
 * Sets up a three-state approach machine: walking at the player, then the standard attack on sight
 * or cover when in danger. Init fills the table and ConfigureStates builds the states it indexes.
 */
#include "game/ai/SquadApproach.h"

#include "engine/core/Log.h"
#include "game/ai/AIBlackboard.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/AIStates.h"
#include "game/ai/ComponentBlackboard.h"
#include "game/ai/MachineArguments.h"

namespace SquadAI {

void SquadApproach::Init(AIStatemachineManager& m) {
  AIStatemachine::Init(m);
  // Both rows start from state 0; the table has no way out of cover or attack.
  transitions = {
      {AIConditions::CanSeePlayer, false, 0, 2},
      {AIConditions::InDanger, false, 0, 1},
  };
}

void SquadApproach::ConfigureStates() {
  engine::Log("SQUAD APPROACHING");
  states.clear();
  ComponentBlackboard* components = manager ? manager->Components() : nullptr;
  if (!blackboardReference || !components) return;
  AIBlackboard& b = *blackboardReference;
  ComponentBlackboard& c = *components;
  states.reserve(kStateCount);
  states.push_back(AIStates::GotoPlayer(b, 6.0f, c, false));
  // The hold time is drawn anew on each build, 1 to 4 seconds, so machines built together can
  // leave cover at different moments.
  states.push_back(AIStates::GotoCover(b, c, 6.0f, true, RandomHoldSeconds(), false));
  states.push_back(AIStates::StandardAttack(b, c));
}

}  // namespace SquadAI
