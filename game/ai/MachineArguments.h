#pragma once
// Arguments the behaviour machines draw each time they build their states.
namespace SquadAI {

class AIBlackboard;

// 8 while the player is farther than the attack range (distanceToPlayer > closeAttackRange),
// else 4.
float ApproachSpeed(const AIBlackboard& blackboard);
// A whole number of seconds from 1 to 4, drawn from the global random source.
float RandomHoldSeconds();

}  // namespace SquadAI
