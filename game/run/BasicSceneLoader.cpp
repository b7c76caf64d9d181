/*
 * Funnels the start of the scene, the Escape key and the registered methods into LoadSceneIndex,
 * which does the actual switch through the scene manager. QuitApp stands apart and only asks the
 * world to quit.
 */
#include "game/run/BasicSceneLoader.h"

#include <SDL_scancode.h>

#include "engine/content/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "game/session/LoadingScreen.h"

void BasicSceneLoader::OnStart() {
  if (loadOnStart) LoadScene();
}

void BasicSceneLoader::OnUpdate() {
  if (!loadOnEscape) return;
  engine::InputService* input = engine::InputService::Current();
  if (input && input->input().Devices().Key(SDL_SCANCODE_ESCAPE).down) LoadScene();
}

void BasicSceneLoader::LoadScene() { LoadSceneIndex(scene); }

void BasicSceneLoader::LoadSceneIndex(int index) {
  LoadingScreen::SpawnLoadingScreen();
  // Set on the world's clock before the load is asked for, so a menu reached with time slowed or
  // stopped still hands the next scene normal speed.
  world().time().timeScale = 1.0f;
  if (engine::SceneManager* scenes = engine::SceneManager::Current()) scenes->LoadSceneAsync(index);
}

void BasicSceneLoader::QuitApp() { world().RequestQuit(); }

void BasicSceneLoader::Register(engine::TypeRegistry& registry) {
  registry.Component<BasicSceneLoader>("BasicSceneLoader")
      .Field("loadOnStart", &BasicSceneLoader::loadOnStart)
      .Field("loadOnEscape", &BasicSceneLoader::loadOnEscape)
      .Field("scene", &BasicSceneLoader::scene)
      .Method("LoadScene", &BasicSceneLoader::LoadScene)
      .Method("LoadSceneIndex", &BasicSceneLoader::LoadSceneIndex)
      .Method("QuitApp", &BasicSceneLoader::QuitApp);
}
