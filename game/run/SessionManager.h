#pragma once
// SessionManager: the run session. Its statics tie the rest of the game to the run and keep
// their values after the session is gone.
#include "engine/core/Settings.h"
#include "engine/ui/Sprite.h"
#include "game/run/PlayerRanks.h"

class SessionManager {
 public:
  // Stars for a reached round: 1 up to round 2, 2 for 3-5, 3 for 6-8, 4 for 9-11, 5 from 12.
  static int CalculateNumberOfStars(int round) {
    if (round <= 2) return 1;
    if (round <= 5) return 2;
    if (round <= 8) return 3;
    if (round <= 11) return 4;
    return 5;
  }
  // Standing from a leaderboard position (1 is the best; 0 and below count as the best).
  static PlayerRanks CalculatePlayerRank(int leaderboardPosition) {
    if (leaderboardPosition > 100) return PlayerRanks::None;
    if (leaderboardPosition > 50) return PlayerRanks::Top100;
    if (leaderboardPosition > 10) return PlayerRanks::Top50;
    if (leaderboardPosition > 3) return PlayerRanks::Top10;
    return PlayerRanks::Top3;
  }

  // The round being played, from 1.
  inline static int currentRound = 1;
  // Wave-size factor of the current round; 1 when the program starts and at the start of a run.
  inline static float currentDifficultyMultiplier = 1.0f;
  // The last run counted as a good one (the menu may then ask for a store review).
  inline static bool goodSession = false;
  // The rank badge picture of the run just ended, for the end screen.
  inline static engine::Asset<engine::Sprite> currentRank;
};
