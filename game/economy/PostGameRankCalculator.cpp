#include "game/economy/PostGameRankCalculator.h"

#include "game/economy/PlayerLeaderboardData.h"
#include "game/run/SessionManager.h"

void PostGameRankCalculator::CalculatePostGameRank(std::string_view leaderboardID) {
  gameRank = PlayerRanks::None;
  PlayerLeaderboardData::LoadRankData(leaderboardID, &LeaderboardRetrieved);
}

void PostGameRankCalculator::LeaderboardRetrieved(const LeaderboardData& rankData) {
  if (!rankData.init) return;
  gameRank = SessionManager::CalculatePlayerRank(rankData.position);
}
