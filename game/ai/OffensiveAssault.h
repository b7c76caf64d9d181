#pragma once
// OffensiveAssault: the pusher's attack machine: walks at the player until the shot is good, then stands and
// shoots; redundancy swaps walking for the attack position and shooting for walking. State 1
// (cover for 2 seconds) is entered by no row and never advanced into.
#include "game/ai/AIStatemachine.h"

namespace SquadAI {

class OffensiveAssault : public AIStatemachine {
 public:
  static constexpr int kStateCount = 4;

  // The base steps, then the transition table.
  void Init(AIStatemachineManager& m) override;
  // No states without the manager's blackboards.
  void ConfigureStates() override;
};

}  // namespace SquadAI
