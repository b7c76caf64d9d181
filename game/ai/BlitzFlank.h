#pragma once
// BlitzFlank: the machine of a follower whose leader is gone: searches a flank route, walks its two
// waypoints and at the player until he is in sight, then StandardAttack; losing him there is the
// panic reset, which searches again.
#include "game/ai/AIStatemachine.h"

namespace SquadAI {

class BlitzFlank : public AIStatemachine {
 public:
  static constexpr int kStateCount = 5;

  // The base steps, then the transition table.
  void Init(AIStatemachineManager& m) override;
  // No states without the manager's blackboards.
  void ConfigureStates() override;
};

}  // namespace SquadAI
