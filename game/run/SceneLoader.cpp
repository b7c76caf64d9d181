#include "game/run/SceneLoader.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/player/PlayerHealth.h"

void SceneLoader::OnStart() { reloadRoutine_ = StartRoutine(ReloadSequence()); }

void SceneLoader::OnUpdate() {
  if (checkingEnemies) return;
  checkingEnemies = true;
  checkRoutine = StartRoutine(CheckEnemies());
}

engine::Routine SceneLoader::ReloadSequence() {
  reloading_ = true;
  // A new attempt starts uncleared; the clear object's start behaviours (pointer, focus) run
  // again when it next shows.
  if (engine::GameObject* clear = levelClearObject.get()) {
    clear->SetActive(false);
    world().ResetStarted(*clear);
  }
  engine::SceneManager* scenes = engine::SceneManager::Current();
  if (!scenes) {
    reloading_ = false;
    co_return;
  }
  if (scenes->sceneCount() > 1) {
    auto unload = scenes->UnloadSceneAsync(dynamicScene);
    while (!unload->done()) co_await engine::NextFrame{};
  }
  auto load = scenes->LoadSceneAsync(dynamicScene, engine::LoadSceneMode::Additive);
  while (!load->done()) co_await engine::NextFrame{};
  if (load->failed()) {
    engine::LogError("The stand-alone arena '" + dynamicScene + "' did not load");
    reloading_ = false;
    co_return;
  }
  // What the arena spawns belongs to it and goes with its next unload.
  if (engine::Scene* arena = world().FindScene(dynamicScene)) world().SetActiveScene(*arena);
  co_await engine::NextFrame{};

  if (engine::Camera* deathCamera = currentCamera.get()) {
    // Off at once, so the arena's camera is the main one from now on; gone at the frame's end.
    deathCamera->gameObject().SetActive(false);
    world().Destroy(&deathCamera->gameObject());
  }
  currentCamera = {};
  playerDead_.Disconnect();
  if (engine::GameObject* player = world().FindWithTag("Player"))
    if (PlayerHealth* health = player->GetComponent<PlayerHealth>())
      playerDead_ = health->OnPlayerDead.Connect([this] { PlayerDied(); });
  playerCamera = engine::Camera::main();
  co_await engine::NextFrame{};

  std::vector<engine::GameObject*> found;
  world().FindAllWithTag("Enemy", found);
  enemies.assign(found.begin(), found.end());
  checkingEnemies = false;
  StopCheck();
  reloading_ = false;
}

engine::Routine SceneLoader::CheckEnemies() {
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    const engine::GameObject* enemy = enemies[i].get();
    if (enemy && enemy->CompareTag("Enemy")) {
      co_await engine::WaitSeconds{kCheckInterval};
      checkingEnemies = false;
      co_return;
    }
    co_await engine::NextFrame{};
  }
  // Every enemy is gone: checks stay suspended until the next reload.
  if (engine::GameObject* clear = levelClearObject.get()) clear->SetActive(true);
}

void SceneLoader::StopCheck() {
  if (checkRoutine) StopRoutine(checkRoutine);
  checkRoutine = {};
}

void SceneLoader::PlayerDied() {
  if (const engine::Camera* deathTemplate = deathCamTemplate.get()) {
    std::optional<engine::Pose> pose;
    if (const engine::Camera* view = playerCamera.get())
      pose = engine::Pose{view->transform().position(), view->transform().rotation()};
    // Under this object, in the base scene: the camera outlives the arena's unload.
    currentCamera = world().Spawn(*deathTemplate, pose, &gameObject());
  }
  StopCheck();
  CancelInvoke("ReloadScene");
  Invoke("ReloadScene", kReloadDelay);
}

void SceneLoader::ReloadScene() {
  StopCheck();
  checkingEnemies = true;
  CancelInvoke("ReloadScene");
  // A reload already under way brings the arena back; a second one would load it twice.
  if (reloading_) return;
  reloadRoutine_ = StartRoutine(ReloadSequence());
}

void SceneLoader::Register(engine::TypeRegistry& registry) {
  registry.Component<SceneLoader>("SceneLoader")
      .Field("dynamicScene", &SceneLoader::dynamicScene)
      .Field("levelClearObject", &SceneLoader::levelClearObject)
      .Field("deathCamTemplate", &SceneLoader::deathCamTemplate)
      .Method("PlayerDied", &SceneLoader::PlayerDied)
      .Method("ReloadScene", &SceneLoader::ReloadScene);
}
