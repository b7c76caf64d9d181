/*
 * Registers the module's types in one call and holds the function that puts its statics back to
 * their starting values. The reset is handed to the registry as a function pointer, so registering
 * the module also arranges for its clearing.
 */
#include "game/session/RegisterSession.h"

#include "engine/core/TypeRegistry.h"
#include "game/session/AchievementNames.h"
#include "game/session/ContinueMenu.h"
#include "game/session/LeaderboardNames.h"
#include "game/session/LoadingScreen.h"
#include "game/session/PlayerRanks.h"
#include "game/session/RoundStartAnimation.h"
#include "game/session/RoundStartSequence.h"
#include "game/session/SessionManager.h"

void RegisterSessionTypes(engine::TypeRegistry& registry) {
  RegisterLeaderboardNames(registry);
  RegisterAchievementNames(registry);
  RegisterPlayerRanks(registry);
  ContinueMenu::Register(registry);
  LoadingScreen::Register(registry);
  RoundStartAnimation::Register(registry);
  RoundStartSequence::Register(registry);
  SessionManager::Register(registry);
  registry.AddStaticsReset(&ResetSessionStatics);
}

// A static added to one of these classes needs a line here too, or its old value carries over into
// the next world.
void ResetSessionStatics() {
  SessionManager::SessionInstance = nullptr;
  SessionManager::currentRound = 1;
  SessionManager::currentDifficultyMultiplier = 1.0f;
  SessionManager::goodSession = false;
  SessionManager::currentRank = {};
  RoundStartSequence::OnPlay.Clear();
  ContinueMenu::Continue.Clear();
  LoadingScreen::loadScreenTemplate = nullptr;
}
