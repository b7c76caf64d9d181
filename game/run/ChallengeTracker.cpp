/*
 * Holds the flow the concrete trackers share: OnStart connects to level loads and then lets the
 * subclass connect its own event, and each load puts the subclass's Kept() to the test.
 */
#include "game/run/ChallengeTracker.h"

#include "engine/content/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/ServiceHub.h"
#include "game/session/SessionManager.h"

void ChallengeTracker::OnStart() {
  if (engine::SceneManager* scenes = engine::SceneManager::Current())
    levelLoaded_ = scenes->levelLoaded.Connect(
        [this](const engine::Scene& scene, engine::LoadSceneMode mode) { OnLoadLevel(scene, mode); });
  ListenToChallenge();
}

void ChallengeTracker::OnLoadLevel(const engine::Scene&, engine::LoadSceneMode) {
  // With target 5, a load at round 4 returns here; a load at round 5 or later can submit.
  if (SessionManager::currentRound < target || completed || !Kept()) return;
  completed = true;
  if (engine::ServiceHub* services = engine::ServiceHub::Current())
    services->games().UnlockAchievement(AchievementId(Achievement()));
}

void ChallengeTracker::Register(engine::TypeRegistry& registry) {
  registry.Component<ChallengeTracker>("ChallengeTracker")
      .Field("target", &ChallengeTracker::target)
      .Field("completed", &ChallengeTracker::completed);
}
