/*
 * Turns the player's leaderboard position into a rank and a matching session picture. The answer
 * arrives in a later frame, so the results are kept in statics.
 */
#include "game/economy/PostGameRankCalculator.h"

#include "game/economy/PlayerLeaderboardData.h"
#include "game/session/SessionManager.h"

void PostGameRankCalculator::CalculatePostGameRank(std::string_view leaderboardID) {
  // Reset first: the answer may never come, and the previous run's rank would then stand.
  gameRank = PlayerRanks::None;
  PlayerLeaderboardData::LoadRankData(leaderboardID, &LeaderboardRetrieved);
}

void PostGameRankCalculator::LeaderboardRetrieved(const LeaderboardData& rankData) {
  if (!rankData.init) return;
  gameRank = SessionManager::CalculatePlayerRank(rankData.position);
  const SessionManager* session = SessionManager::SessionInstance.get();
  // The rank is already set; just the picture needs the session.
  if (!session) return;
  switch (gameRank) {
    case PlayerRanks::Top100: SessionManager::currentRank = session->standardRank; break;
    case PlayerRanks::Top50: SessionManager::currentRank = session->bronzeRank; break;
    case PlayerRanks::Top10: SessionManager::currentRank = session->silverRank; break;
    case PlayerRanks::Top3: SessionManager::currentRank = session->goldRank; break;
    case PlayerRanks::None: break;  // the picture stays as it was
  }
}
