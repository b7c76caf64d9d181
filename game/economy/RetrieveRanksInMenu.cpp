/*
 * Waits for sign-in, asks for the player's leaderboard entry and lights the badge for its rank.
 * Control passes from a timed retry to an asynchronous completion, so the component may be gone by
 * the time the answer comes.
 */
#include "game/economy/RetrieveRanksInMenu.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/ServiceHub.h"
#include "game/economy/PlayerLeaderboardData.h"
#include "game/session/SessionManager.h"

void RetrieveRanksInMenu::TryGetRank() {
  engine::ServiceHub* hub = engine::ServiceHub::Current();
  if (!hub || !hub->games().IsSignedIn()) {
    // Retries by name, which works through the TryGetRank entry in Register.
    Invoke("TryGetRank", 1.0f);
    return;
  }
  const std::string& id = world().platform() == engine::RuntimePlatform::IOS ? iosLeaderboardID : androidLeaderboardID;
  // The completion holds a Ref instead of a bare pointer, and checks it before the call in case
  // the component was destroyed meanwhile.
  engine::Ref<RetrieveRanksInMenu> self(this);
  PlayerLeaderboardData::LoadRankData(id, [self](const LeaderboardData& data) {
    if (self) self->RankRetrieved(data);
  });
}

void RetrieveRanksInMenu::RankRetrieved(const LeaderboardData& data) {
  // Without an entry the badges stay as they are.
  if (!data.init) return;
  const PlayerRanks rank = SessionManager::CalculatePlayerRank(data.position);
  engine::Ref<engine::GameObject>* badge = nullptr;
  switch (rank) {
    case PlayerRanks::Top100: badge = &standard; break;
    case PlayerRanks::Top50: badge = &bronze; break;
    case PlayerRanks::Top10: badge = &silver; break;
    case PlayerRanks::Top3: badge = &gold; break;
    case PlayerRanks::None: break;
  }
  // The first test covers rank None, the second a badge not assigned in content. Badges are
  // switched on here but never off.
  if (badge && *badge) (*badge)->SetActive(true);
}

void RetrieveRanksInMenu::Register(engine::TypeRegistry& registry) {
  registry.Component<RetrieveRanksInMenu>("RetrieveRanksInMenu")
      .Field("iosLeaderboardID", &RetrieveRanksInMenu::iosLeaderboardID)
      .Field("androidLeaderboardID", &RetrieveRanksInMenu::androidLeaderboardID)
      .Field("standard", &RetrieveRanksInMenu::standard)
      .Field("bronze", &RetrieveRanksInMenu::bronze)
      .Field("silver", &RetrieveRanksInMenu::silver)
      .Field("gold", &RetrieveRanksInMenu::gold)
      .Method("TryGetRank", &RetrieveRanksInMenu::TryGetRank);
}
