/*
 * Turns a one-row score page request into a LeaderboardData for the caller, delivered through a
 * callback once the service answers.
 */
#include "game/economy/PlayerLeaderboardData.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/services/ServiceHub.h"

void PlayerLeaderboardData::LoadRankData(std::string_view leaderboardID, Completion completion) {
  engine::ServiceHub* hub = engine::ServiceHub::Current();
  if (!hub || !hub->games().IsSignedIn()) return;
  engine::ScorePageRequest request;
  request.leaderboard = std::string(leaderboardID);
  request.start = engine::ScoreStart::Player;
  request.rows = 1;
  request.collection = engine::ScoreCollection::Public;
  request.span = engine::ScoreSpan::AllTime;
  // The callback owns the completion, since this function has returned by then. An invalid or
  // empty page still calls it, with init false, so callers must test init before using position.
  hub->games().LoadScores(request, [completion = std::move(completion)](const engine::ScorePage& page) {
    LeaderboardData data;
    if (page.valid && !page.entries.empty()) {
      engine::Log("curScore.rank");
      data.init = true;
      data.round = page.entries.front().value;
      data.position = page.entries.front().rank;
    }
    if (completion) completion(data);
  });
}
