#pragma once
// FlankAssault: the flanker's attack machine: searches a flank route, walks its two waypoints (cutting
// to the player once he is in sight or close), walks at him until the shot is good, then stands
// and shoots; redundant or out of sight it heads for its attack position and searches again.
#include "game/ai/AIStatemachine.h"

namespace SquadAI {

class FlankAssault : public AIStatemachine {
 public:
  static constexpr int kStateCount = 7;

  // The base steps, then the transition table.
  void Init(AIStatemachineManager& m) override;
  // No states without the manager's blackboards.
  void ConfigureStates() override;
};

}  // namespace SquadAI
