#pragma once
// SimpleAttack: the simple enemy's attack machine: walks at the player until the shot is good, then stands
// and shoots; redundant while walking it moves to its attack position, redundant or losing the
// player while shooting it walks at him again.
#include "game/ai/AIStatemachine.h"

namespace SquadAI {

class SimpleAttack : public AIStatemachine {
 public:
  static constexpr int kStateCount = 3;

  // The base steps, then the transition table.
  void Init(AIStatemachineManager& m) override;
  // No states without the manager's blackboards.
  void ConfigureStates() override;
};

}  // namespace SquadAI
