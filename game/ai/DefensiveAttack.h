#pragma once
// DefensiveAttack: the cautious machine: stands and shoots; hurt below half health it takes cover for 4
// seconds and then approaches; losing the player it approaches at speed 3.
#include "game/ai/AIStatemachine.h"

namespace SquadAI {

class DefensiveAttack : public AIStatemachine {
 public:
  static constexpr int kStateCount = 3;

  // The base steps, then the transition table.
  void Init(AIStatemachineManager& m) override;
  // No states without the manager's blackboards.
  void ConfigureStates() override;
};

}  // namespace SquadAI
