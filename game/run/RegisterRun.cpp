/*
 * Gathers the run module's type registrations into a single call and then installs the object
 * through which the session reaches the modules it drives. A new run type needs its include and
 * its Register call added here.
 */
#include "game/run/RegisterRun.h"

#include "game/run/BasicSceneLoader.h"
#include "game/run/ChallengeTracker.h"
#include "game/run/DontDropPistol.h"
#include "game/run/InstanceSessionManager.h"
#include "game/run/MapConfiguration.h"
#include "game/run/MapConfigurationManager.h"
#include "game/run/Max2Weapons.h"
#include "game/run/NoHealing.h"
#include "game/run/NoPerks.h"
#include "game/run/OneThirdHealth.h"
#include "game/run/PistolOnly.h"
#include "game/run/RunSessionLinks.h"
#include "game/run/SceneLoader.h"
#include "game/run/ShootingRange.h"
#include "game/run/TimedActivator.h"
#include "game/run/TimedDestructor.h"
#include "game/run/TutorialMode.h"
#include "game/run/TutorialRoute.h"

void RegisterRunTypes(engine::TypeRegistry& registry) {
  BasicSceneLoader::Register(registry);
  // Comes ahead of the trackers that name it as their base type, so the registry has met the base
  // by the time they arrive.
  ChallengeTracker::Register(registry);
  DontDropPistol::Register(registry);
  InstanceSessionManager::Register(registry);
  MapConfiguration::Register(registry);
  MapConfigurationManager::Register(registry);
  Max2Weapons::Register(registry);
  NoHealing::Register(registry);
  NoPerks::Register(registry);
  OneThirdHealth::Register(registry);
  PistolOnly::Register(registry);
  ShootingRange::Register(registry);
  TimedActivator::Register(registry);
  TimedDestructor::Register(registry);
  SceneLoader::Register(registry);
  TutorialMode::Register(registry);
  TutorialRoute::Register(registry);
  // The run module is the one that sees every module the session drives.
  static RunSessionLinks links;
  // Being static, links outlives this call, and a repeated call would pass the same object again.
  SessionLinks::Install(links);
}
