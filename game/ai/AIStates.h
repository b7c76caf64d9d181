#pragma once
// AIStates: the state behaviours' shared operations. CheckBoleanCondition is the condition test
// of a transition row against an enemy's blackboards.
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
};

}  // namespace SquadAI
