#pragma once
// PlayerLeaderboardData: fetches the player's own leaderboard entry.
#include <functional>
#include <string_view>

#include "game/economy/LeaderboardData.h"

class PlayerLeaderboardData {
 public:
  using Completion = std::function<void(const LeaderboardData& data)>;
  // Only while signed in: asks for one public all-time row starting at the player; the
  // completion (a later frame) gets the entry, or init false for an invalid page. Not signed in:
  // nothing happens and the completion is never called.
  static void LoadRankData(std::string_view leaderboardID, Completion completion);
};
