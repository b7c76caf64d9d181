#pragma once
// The player's own entry on a leaderboard, as the game-services client answered.
#include <cstdint>

struct LeaderboardData {
  bool init = false;       // an entry was found
  std::int64_t round = 0;  // the player's score (a round number)
  int position = 0;        // 1 is the best
};
