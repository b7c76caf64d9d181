#pragma once
// AIStates: the library of state behaviours every enemy machine is assembled from. Each
// behaviour returns a new routine with its arguments fixed now; the machine starts it on the
// enemy's AIStatemachineManager when the state is entered and stops it when the state is left.
// A routine moves the enemy only through the locomotion requests and the navigation agent, and
// finishes a state by ComponentBlackboard::AdvanceState. CheckBoleanCondition is the condition
// test of a transition row against an enemy's blackboards.
#include "engine/core/Routine.h"
#include "game/ai/AITransition.h"

namespace SquadAI {

class AIBlackboard;
struct ComponentBlackboard;

class AIStates {
 public:
  // Distance under which IsCloseToPlayer holds (over it its negation; exactly at it neither).
  static constexpr float kCloseDistance = 13.5f;

  // The row's condition in the row's sense. False in both senses while the locomotion reports an
  // interruption (a grenade throw), for condition values outside AIConditions, for Healthy
  // without a health component, and for IsCloseToPlayer / InRange exactly at their distance.
  static bool CheckBoleanCondition(const AITransition& transitionData, const AIBlackboard& blackboard,
                                   const ComponentBlackboard& components);

  // ---- Movement, cover and patrol ----
  // Writes up to four room volumes (flank-mask colliders within radius) into positionBuffer,
  // then advances.
  static engine::Routine CalculatePatrolPath(AIBlackboard& blackboard, ComponentBlackboard& components, float radius);
  // Walks beside the leader in targetBuffer[bufferIndex] through a SidekickFollower; never ends.
  static engine::Routine FollowLeader(AIBlackboard& blackboard, ComponentBlackboard& components, float speed,
                                      int bufferIndex);
  // Walks behind the leader, looking back along its path, through a TrailingFollower; never ends.
  static engine::Routine TrailLeader(AIBlackboard& blackboard, ComponentBlackboard& components, int bufferIndex);
  // Stands and looks about every 2 or 3 seconds; never ends.
  static engine::Routine LookAround(AIBlackboard& blackboard, ComponentBlackboard& components);
  // Goes to the cover point (or the attack position), holds it waitTime seconds, then advances.
  static engine::Routine GotoCover(AIBlackboard& blackboard, ComponentBlackboard& components, float speed,
                                   bool strafeShoot, float waitTime, bool antiCover);
  // Walks to positionBuffer[bufferIndex] (an empty slot is skipped), waits, then advances.
  static engine::Routine GotoPosition(AIBlackboard& blackboard, int bufferIndex, float speed,
                                      ComponentBlackboard& components, float radius, float waitTime, bool waiting);
  // Walks at the player, shooting while he is seen; never ends.
  static engine::Routine GotoPlayer(AIBlackboard& blackboard, float speed, ComponentBlackboard& components,
                                    bool waiting);

  // ---- Attack and flank ----
  // Stands and fires while in line of sight; never ends.
  static engine::Routine StandAndShootPlayer(AIBlackboard& blackboard, ComponentBlackboard& components);
  // Holds 2 to 7 seconds firing, then moves to the cover point or attack position (or at the
  // player without either) and holds again; never ends.
  static engine::Routine StandardAttack(AIBlackboard& blackboard, ComponentBlackboard& components);
  // Closes in to the attack range and holds there firing; never ends.
  static engine::Routine ApproachAttack(AIBlackboard& blackboard, ComponentBlackboard& components, float speed);
  // Searches a flank route into positionBuffer (slot 0 stays zero without one), then advances.
  static engine::Routine CalculateFlank(AIBlackboard& blackboard, ComponentBlackboard& components);
};

}  // namespace SquadAI
