#pragma once
// RetrieveRanksInMenu: the menu's leaderboard badge (Top 100, 50, 10 or 3). It keeps trying
// once a second until the player is signed in.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/economy/LeaderboardData.h"

namespace engine {
class TypeRegistry;
}

class RetrieveRanksInMenu : public engine::Component {
 public:
  std::string iosLeaderboardID;
  std::string androidLeaderboardID;                                // also used on desktop platforms
  engine::Ref<engine::GameObject> standard, bronze, silver, gold;  // hidden unless earned

  // Bound in content.
  void TryGetRank();
  void RankRetrieved(const LeaderboardData& data);

  static void Register(engine::TypeRegistry& registry);
};
