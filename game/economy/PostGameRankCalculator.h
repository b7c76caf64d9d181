#pragma once
// PostGameRankCalculator: the leaderboard standing of the run just ended.
#include <string_view>

#include "game/economy/LeaderboardData.h"
#include "game/session/PlayerRanks.h"

class PostGameRankCalculator {
 public:
  // The rank of the run just ended; None until the player's entry has been read.
  inline static PlayerRanks gameRank = PlayerRanks::None;

  // After a successful score submission: resets the rank, then asks for the player's entry on
  // `leaderboardID` with LeaderboardRetrieved as its completion.
  static void CalculatePostGameRank(std::string_view leaderboardID);
  // Given an entry, sets gameRank from its position.
  static void LeaderboardRetrieved(const LeaderboardData& rankData);
};
