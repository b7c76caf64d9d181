/*
 * Maps a condition to its name by using the enum value as an index into kNames, so the table must
 * keep the enum's order; 9 gives "GoodShoot".
 */
#include "game/ai/AIConditions.h"

#include <array>

namespace SquadAI {

std::string_view AIConditionName(AIConditions condition) {
  static constexpr std::array<std::string_view, 12> kNames = {
      "CanSeePlayer", "HasPowerSpot", "HasCover",    "LostPlayer", "InDanger",        "PlayerSpotted",
      "Healthy",      "HasLeader",    "IsRedundant", "GoodShoot",  "IsCloseToPlayer", "InRange"};
  const int index = static_cast<int>(condition);
  if (index < 0 || index >= static_cast<int>(kNames.size())) return "Unknown";
  return kNames[static_cast<std::size_t>(index)];
}

}  // namespace SquadAI
