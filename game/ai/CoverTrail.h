#pragma once
// CoverTrail: a trailing follower: walks behind its leader (targetBuffer[0]), looking back along its
// path, until the player is in sight, it is in danger or the leader is gone, then StandardAttack.
// State 1 is reached only by advancing, which the trail state never does.
#include "game/ai/AIStatemachine.h"

namespace SquadAI {

class CoverTrail : public AIStatemachine {
 public:
  static constexpr int kStateCount = 3;

  // The base steps, then the transition table.
  void Init(AIStatemachineManager& m) override;
  // No states without the manager's blackboards.
  void ConfigureStates() override;
};

}  // namespace SquadAI
