#pragma once
// AIConditions: the blackboard tests a transition row can make (positive form; a row's inverse
// flag tests the negated form). Values are part of the machines' tables: do not renumber.
#include <string_view>

namespace SquadAI {

enum class AIConditions : int {
  CanSeePlayer = 0,
  HasPowerSpot = 1,
  HasCover = 2,
  LostPlayer = 3,
  InDanger = 4,
  PlayerSpotted = 5,
  Healthy = 6,
  HasLeader = 7,
  IsRedundant = 8,
  GoodShoot = 9,
  IsCloseToPlayer = 10,
  InRange = 11,
};

// The condition's name ("CanSeePlayer", ...), or "Unknown" for a value outside the list.
std::string_view AIConditionName(AIConditions condition);

}  // namespace SquadAI
