#pragma once
// Patrol: computes a path over up to four nearby room volumes when it starts and walks it
// at speed 3 with 3-second stops; on sight it stands and shoots, and resumes at the first
// waypoint once the player is lost. Logs "PATROL" when initialised, "Configure PATROL" per build.
#include "game/ai/AIStatemachine.h"

namespace SquadAI {

class Patrol : public AIStatemachine {
 public:
  static constexpr int kStateCount = 6;

  // The base steps, then the transition table.
  void Init(AIStatemachineManager& m) override;
  // No states without the manager's blackboards.
  void ConfigureStates() override;
};

}  // namespace SquadAI
