/*
 * Defines an ordered scale in which a larger value is a better rank.
 */
#pragma once
// The player's leaderboard standing.
namespace engine {
class TypeRegistry;
}

enum class PlayerRanks { None = 0, Top100 = 1, Top50 = 2, Top10 = 3, Top3 = 4 };

void RegisterPlayerRanks(engine::TypeRegistry& registry);
