#pragma once
// ChallengeTracker: the common part of the run's challenge trackers, components of the run
// session's object (so every run starts with fresh ones). A tracker marks when the player breaks
// its restriction; at every level load of the run (each round's arena, and the post-game scene
// with the round of death) it checks whether SessionManager::currentRound has reached `target`
// with the restriction kept, and if so submits its achievement to the game services, once per
// run. Its marks only go one way: unbroken to broken, not completed to completed.
#include "engine/content/SceneOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/session/AchievementNames.h"

namespace engine {
class Scene;
class TypeRegistry;
}  // namespace engine

class ChallengeTracker : public engine::Component {
 public:
  // ---- Settings ----
  int target = 5;  // the round the run must reach (content)

  // ---- State ----
  bool completed = false;  // the achievement has been submitted in this run

  // Listens to the level-loaded notification and to the tracker's own event.
  void OnStart() override;
  // Submits the achievement when the round has reached `target`, it is not yet completed and
  // the restriction is kept.
  void OnLoadLevel(const engine::Scene& scene, engine::LoadSceneMode mode);

  // Registers the abstract base ("ChallengeTracker", fields target and completed).
  static void Register(engine::TypeRegistry& registry);

 protected:
  // The achievement this tracker submits.
  virtual AchievementNames Achievement() const = 0;
  // The restriction has not been broken in this run.
  virtual bool Kept() const = 0;
  // Connects the tracker's handler to its event; the connection is the tracker's own member.
  virtual void ListenToChallenge() = 0;

 private:
  engine::Connection levelLoaded_;
};
