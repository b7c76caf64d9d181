#pragma once
// LookAroundAttack: a watch post that looks around until the player is in sight, then stands and shoots; hurt below
// half health it takes cover for 4 seconds and approaches; losing the player it approaches.
// Logs "Current: " and its current state each time it builds its states.
#include "game/ai/AIStatemachine.h"

namespace SquadAI {

class LookAroundAttack : public AIStatemachine {
 public:
  static constexpr int kStateCount = 4;

  // The base steps, then the transition table.
  void Init(AIStatemachineManager& m) override;
  // No states without the manager's blackboards.
  void ConfigureStates() override;
};

}  // namespace SquadAI
