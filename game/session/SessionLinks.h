#pragma once
// SessionLinks: what the run session calls in the modules above it. The session sits low in the
// game's layers because the economy, the squad AI and the screens read its statics; so it does
// not include the arena's configurations and wave spawner, the cash and perk managers, the
// post-game rank step or the music player that it drives at fixed steps of a run. The run module,
// at the top, installs the one real set when it registers its types (RegisterRunTypes); until
// then every operation does nothing and a session plays no round.
#include <functional>
#include <string_view>

#include "engine/core/Event.h"
#include "game/common/Difficulty.h"

namespace engine {
class World;
}

class SessionLinks {
 public:
  virtual ~SessionLinks() = default;

  // Adds `listener` to the wave spawners' level clear (EnemySpawner::OnLevelClear); it stays
  // until the returned connection goes.
  virtual engine::Connection ListenLevelClear(std::function<void()> listener);
  // The first MapConfigurationManager of `world`'s loaded scenes, if there is one, chooses a
  // configuration for `tier`, or lets the chosen one loose (PlayMap).
  virtual void ChooseConfiguration(engine::World& world, Difficulty tier);
  virtual void PlayMap(engine::World& world);
  // CashManager::ResetCash, PowerupManager::ResetPowerups and
  // PostGameRankCalculator::CalculatePostGameRank.
  virtual void ResetCash();
  virtual void ResetPowerups();
  virtual void CalculatePostGameRank(std::string_view leaderboardID);
  // MusicManager's static operations.
  virtual void PlayMusic();
  virtual void FadeHighpass();
  virtual void FadeToNormal();
  virtual void FadeLowpass();
  virtual void Fadeout();

  // The installed links; a set that does nothing until Install.
  static SessionLinks& Current();
  // Makes `links` current for the rest of the process; it must outlive every session.
  static void Install(SessionLinks& links);
};
