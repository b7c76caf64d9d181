/*
 * Spawns a persistent overlay, fades it in, animates its caption and removes it after a scene
 * change. SpawnLoadingScreen notes the active scene's build index, and the level-loaded handler
 * compares each finished load with it. The first load that differs fades the parts out, ends the
 * listening and schedules Kill.
 */
#include "game/session/LoadingScreen.h"

#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

LoadingScreen* LoadingScreen::SpawnLoadingScreen() {
  // The template is kept in a static, so the content is asked again only while none is held.
  if (!loadScreenTemplate)
    if (engine::ContentLibrary* content = engine::ContentLibrary::Current())
      loadScreenTemplate = content->LoadTemplate<LoadingScreen>(kTemplatePath);
  if (!loadScreenTemplate || !engine::World::HasCurrent()) return nullptr;
  engine::World& world = engine::World::Current();
  LoadingScreen* overlay = world.Spawn(*loadScreenTemplate);
  if (!overlay) return nullptr;
  engine::SceneManager* scenes = engine::SceneManager::Current();
  overlay->curScene = scenes ? scenes->activeSceneBuildIndex() : -1;
  // Without this the overlay would go away with the scene it was spawned in, before the new one is
  // ready.
  world.MarkPersistent(overlay->gameObject());
  return overlay;
}

void LoadingScreen::OnCreate() {
  if (engine::SceneManager* scenes = engine::SceneManager::Current())
    levelLoaded_ = scenes->levelLoaded.Connect(
        [this](const engine::Scene& scene, engine::LoadSceneMode mode) { OnLevelLoaded(scene, mode); });
}

void LoadingScreen::OnStart() {
  if (loadingScreen) {
    // The fade over zero seconds sets the starting alpha, so the second fade rises from invisible.
    loadingScreen->FadeAlpha(0.0f, 0.0f, true);
    loadingScreen->FadeAlpha(1.0f, 0.5f, true);
  }
  if (text) {
    text->FadeAlpha(0.0f, 0.0f, true);
    text->FadeAlpha(1.0f, 0.75f, true);
  }
  if (tip) {
    tip->FadeAlpha(0.0f, 0.0f, true);
    tip->FadeAlpha(1.0f, 0.75f, true);
  }
}

void LoadingScreen::OnUpdate() {
  const double now = world().time().time;
  if (now <= nextTime) return;
  nextTime = now + 0.2;
  // From 0 the step goes 1, 2, 0, and the caption has one more point than the step: two points,
  // three, one, and round again.
  dots = (dots + 1) % 3;
  if (text) text->SetText("LOADING" + std::string(static_cast<std::size_t>(dots + 1), '.'));
}

void LoadingScreen::OnLevelLoaded(const engine::Scene& scene, engine::LoadSceneMode) {
  // Spawned in scene 2, the overlay ignores a load of 2 and leaves on a load of 3; with kAnyScene
  // every load passes.
  if (scene.buildIndex() == curScene) return;
  if (loadingScreen) loadingScreen->FadeAlpha(0.0f, 0.5f, true);
  if (text) text->FadeAlpha(0.0f, 0.5f, true);
  if (tip) tip->FadeAlpha(0.0f, 0.5f, true);
  // A further load during the fade must not start it again or schedule another Kill.
  StopListening();
  // The delay equals the fade-out time above, so change them together.
  Invoke("Kill", 0.5f);
}

void LoadingScreen::StopListening() { levelLoaded_.Disconnect(); }

// The connected handler captures this, so it must not outlive the overlay.
void LoadingScreen::OnDestroyed() { StopListening(); }

void LoadingScreen::Kill() { world().Destroy(&gameObject()); }

void LoadingScreen::Register(engine::TypeRegistry& registry) {
  registry.Component<LoadingScreen>("LoadingScreen")
      .Field("loadingScreen", &LoadingScreen::loadingScreen)
      .Field("text", &LoadingScreen::text)
      .Field("tip", &LoadingScreen::tip)
      .Method("Kill", &LoadingScreen::Kill);
}
