#pragma once
// CoverTrail: a trailing follower: walks behind its leader (targetBuffer[0]), looking back along its
// path, until the player is in sight, it is in danger or the leader is gone, then StandardAttack.
// The table and the other states are CoverFollow's.
#include "game/ai/CoverFollow.h"

namespace SquadAI {

class CoverTrail : public CoverFollow {
 protected:
  // State 0: TrailLeader behind the leader in slot 0.
  engine::Routine FollowState(AIBlackboard& blackboard, ComponentBlackboard& components) override;
};

}  // namespace SquadAI
