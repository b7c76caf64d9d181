/*
 * Gathers the registrations of the run types behind one call, so that start-up code needs to know
 * a single function. Each type describes its own fields and methods; this list just calls them in
 * turn.
 */
#include "game/run/RegisterRun.h"

#include "game/run/AchievementNames.h"
#include "game/run/BasicSceneLoader.h"
#include "game/run/ContinueMenu.h"
#include "game/run/InstanceSessionManager.h"
#include "game/run/LeaderboardNames.h"
#include "game/run/LoadingScreen.h"
#include "game/run/MapConfiguration.h"
#include "game/run/MapConfigurationManager.h"
#include "game/run/PlayerRanks.h"
#include "game/run/RoundStartAnimation.h"
#include "game/run/RoundStartSequence.h"
#include "game/run/SessionManager.h"
#include "game/run/ShootingRange.h"
#include "game/run/TimedActivator.h"
#include "game/run/TimedDestructor.h"

// The enums come first, then the records and components by name. MapConfiguration precedes
// MapConfigurationManager, whose configPool holds such records. A new run type needs its own line
// here.
void RegisterRunTypes(engine::TypeRegistry& registry) {
  RegisterLeaderboardNames(registry);
  RegisterAchievementNames(registry);
  RegisterPlayerRanks(registry);
  BasicSceneLoader::Register(registry);
  ContinueMenu::Register(registry);
  InstanceSessionManager::Register(registry);
  LoadingScreen::Register(registry);
  MapConfiguration::Register(registry);
  MapConfigurationManager::Register(registry);
  RoundStartAnimation::Register(registry);
  RoundStartSequence::Register(registry);
  SessionManager::Register(registry);
  ShootingRange::Register(registry);
  TimedActivator::Register(registry);
  TimedDestructor::Register(registry);
}
