/*
 * Translates leaderboard values to their identifier strings and registers the enum's names with
 * the type registry.
 */
#include "game/session/LeaderboardNames.h"

#include "engine/core/TypeRegistry.h"

namespace {
// Indexed by enum value, so Ruin, which is 4, must stay the fifth entry.
constexpr std::string_view kIds[] = {"Simulation", "Facility", "Surface", "SpaceStation", "Ruin"};
}

std::string_view LeaderboardId(LeaderboardNames board) {
  const int index = static_cast<int>(board);
  return index >= 0 && index < kLeaderboardCount ? kIds[index] : std::string_view{};
}

void RegisterLeaderboardNames(engine::TypeRegistry& registry) {
  // These names are written out separately from kIds; a new board needs an entry in both, in the
  // enum and in kLeaderboardCount.
  registry.Enum<LeaderboardNames>("LeaderboardNames", {{"Simulation", LeaderboardNames::Simulation},
                                                       {"Facility", LeaderboardNames::Facility},
                                                       {"Surface", LeaderboardNames::Surface},
                                                       {"SpaceStation", LeaderboardNames::SpaceStation},
                                                       {"Ruin", LeaderboardNames::Ruin}});
}
