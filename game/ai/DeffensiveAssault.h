#pragma once
// DeffensiveAssault: the defender's attack machine: walks at the player until the shot is good and stands and
// shoots; when redundant it moves to its attack position or takes cover for 3 seconds and shoots
// from there; losing the player sends it back to walking at him.
#include "game/ai/AIStatemachine.h"

namespace SquadAI {

class DeffensiveAssault : public AIStatemachine {
 public:
  static constexpr int kStateCount = 5;

  // The base steps, then the transition table.
  void Init(AIStatemachineManager& m) override;
  // No states without the manager's blackboards.
  void ConfigureStates() override;
};

}  // namespace SquadAI
