#pragma once
// One leaderboard per world; scores are round numbers. The enum names are the identifiers the
// game-services client knows the boards by.
#include <string_view>

namespace engine {
class TypeRegistry;
}

enum class LeaderboardNames { Simulation = 0, Facility = 1, Surface = 2, SpaceStation = 3, Ruin = 4 };

inline constexpr int kLeaderboardCount = 5;

// The identifier of a board ("Simulation", ...).
std::string_view LeaderboardId(LeaderboardNames board);
void RegisterLeaderboardNames(engine::TypeRegistry& registry);
