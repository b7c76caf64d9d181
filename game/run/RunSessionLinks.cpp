/*
 * Forwards each request from the session to a static operation of the spawner, cash, powerup, rank
 * or music code, or to the MapConfigurationManager found in the given world. It keeps no state of
 * its own, so a call acts on whatever exists at that moment.
 */
#include "game/run/RunSessionLinks.h"

#include <utility>

#include "engine/core/World.h"
#include "game/ai/EnemySpawner.h"
#include "game/economy/CashManager.h"
#include "game/economy/PostGameRankCalculator.h"
#include "game/economy/PowerupManager.h"
#include "game/run/MapConfigurationManager.h"
#include "game/ui/MusicManager.h"

// OnLevelClear is reached through the class, not through one spawner, so a listener can connect
// without finding a spawner first. The caller gets the Connection and decides when to drop it.
engine::Connection RunSessionLinks::ListenLevelClear(std::function<void()> listener) {
  return SquadAI::EnemySpawner::OnLevelClear.Connect(std::move(listener));
}

// The manager is looked up on every call, so no pointer is held across a scene change; in a world
// without one the call does nothing.
void RunSessionLinks::ChooseConfiguration(engine::World& world, Difficulty tier) {
  if (MapConfigurationManager* maps = world.FindFirst<MapConfigurationManager>()) maps->ChooseConfiguration(tier);
}

void RunSessionLinks::PlayMap(engine::World& world) {
  if (MapConfigurationManager* maps = world.FindFirst<MapConfigurationManager>()) maps->PlayMap();
}

void RunSessionLinks::ResetCash() { CashManager::ResetCash(); }
void RunSessionLinks::ResetPowerups() { PowerupManager::ResetPowerups(); }
void RunSessionLinks::CalculatePostGameRank(std::string_view leaderboardID) {
  PostGameRankCalculator::CalculatePostGameRank(leaderboardID);
}
void RunSessionLinks::PlayMusic() { MusicManager::PlayMusic(); }
void RunSessionLinks::FadeHighpass() { MusicManager::FadeHighpass(); }
void RunSessionLinks::FadeToNormal() { MusicManager::FadeToNormal(); }
void RunSessionLinks::FadeLowpass() { MusicManager::FadeLowpass(); }
void RunSessionLinks::Fadeout() { MusicManager::Fadeout(); }
