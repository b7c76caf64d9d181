#include "game/run/RegisterRun.h"

#include "game/run/AchievementNames.h"
#include "game/run/BasicSceneLoader.h"
#include "game/run/LeaderboardNames.h"
#include "game/run/PlayerRanks.h"
#include "game/run/LoadingScreen.h"
#include "game/run/RoundStartAnimation.h"
#include "game/run/ShootingRange.h"
#include "game/run/TimedActivator.h"
#include "game/run/TimedDestructor.h"

void RegisterRunTypes(engine::TypeRegistry& registry) {
  RegisterLeaderboardNames(registry);
  RegisterAchievementNames(registry);
  RegisterPlayerRanks(registry);
  BasicSceneLoader::Register(registry);
  LoadingScreen::Register(registry);
  RoundStartAnimation::Register(registry);
  ShootingRange::Register(registry);
  TimedActivator::Register(registry);
  TimedDestructor::Register(registry);
}
