#pragma once
// CoverFollow: a side follower: walks beside its leader (targetBuffer[0]) until the player is in
// sight, it is in danger or the leader is gone, then StandardAttack. State 1 is reached only by
// advancing, which the follow state never does. CoverTrail shares the table and differs in the
// follow state alone (FollowState).
#include "engine/core/Routine.h"
#include "game/ai/AIStatemachine.h"

namespace SquadAI {

struct ComponentBlackboard;

class CoverFollow : public AIStatemachine {
 public:
  static constexpr int kStateCount = 3;

  // The base steps, then the transition table.
  void Init(AIStatemachineManager& m) override;
  // No states without the manager's blackboards.
  void ConfigureStates() override;

 protected:
  // State 0: FollowLeader at speed 6 behind the leader in slot 0.
  virtual engine::Routine FollowState(AIBlackboard& blackboard, ComponentBlackboard& components);
};

}  // namespace SquadAI
