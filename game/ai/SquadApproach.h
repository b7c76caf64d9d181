#pragma once
// SquadApproach: the squad leader's machine: walks at the player (at 6 while he is not seen), and on sight
// goes to StandardAttack; in danger before that it takes cover for 1 to 4 seconds. Logs
// "SQUAD APPROACHING" each time it builds its states.
#include "game/ai/AIStatemachine.h"

namespace SquadAI {

class SquadApproach : public AIStatemachine {
 public:
  static constexpr int kStateCount = 3;

  // The base steps, then the transition table.
  void Init(AIStatemachineManager& m) override;
  // No states without the manager's blackboards.
  void ConfigureStates() override;
};

}  // namespace SquadAI
