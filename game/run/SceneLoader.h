#pragma once
// SceneLoader: runs a stand-alone arena outside the run session. The base scene loads the arena
// scene on top of itself, watches the arena's enemies until all are gone (then shows the
// level-clear object), and after the player's death reloads the arena from scratch behind a
// death camera. The arena is the active scene while it is loaded, so whatever it spawns (bodies,
// effects) goes away with it and every reload starts from the arena's initial state.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"

namespace engine {
class TypeRegistry;
}

class SceneLoader : public engine::Component {
 public:
  // Seconds between the player's death and the reload.
  static constexpr float kReloadDelay = 3.0f;
  // Seconds between two enemy checks while an enemy lives.
  static constexpr float kCheckInterval = 0.1f;

  std::string dynamicScene;                          // the arena scene loaded on top of this one
  engine::Ref<engine::GameObject> levelClearObject;  // shown once every enemy is gone
  engine::Ref<engine::Camera> deathCamTemplate;      // spawned where the player's camera was at death
  engine::Ref<engine::Camera> playerCamera;          // the main camera after the last (re)load
  engine::Ref<engine::Camera> currentCamera;         // the spawned death camera, if any
  std::vector<engine::Ref<engine::GameObject>> enemies;  // tagged "Enemy" right after the last (re)load
  bool checkingEnemies = true;                       // a check runs, or checks are suspended
  engine::RoutineHandle checkRoutine;

  void OnStart() override;
  void OnUpdate() override;
  // Listener of the player's death: death camera, then a reload after kReloadDelay.
  void PlayerDied();
  // Reached as a delayed call by name; also bound to the level-clear screen's replay button.
  void ReloadScene();
  // True while a (re)load sequence runs.
  bool reloading() const { return reloading_; }

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Routine ReloadSequence();
  engine::Routine CheckEnemies();
  void StopCheck();

  engine::Connection playerDead_;  // the player's OnPlayerDead, after the last (re)load
  engine::RoutineHandle reloadRoutine_;
  bool reloading_ = false;
};
