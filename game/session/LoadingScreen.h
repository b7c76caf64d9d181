#pragma once
// LoadingScreen: the overlay shown while a scene loads. Any part spawns it with one static call
// before it starts a load; it survives the load and fades itself away once a scene other than
// the one it was spawned in has finished loading.
#include "engine/content/SceneOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {
class Scene;
class TypeRegistry;
}  // namespace engine

class LoadingScreen : public engine::Component {
 public:
  // Where the overlay template lives in the content.
  static constexpr const char* kTemplatePath = "Templates/Menus HUD UI/LoadingScreen";
  // Seconds the overlay goes up before the scene change it covers: callers spawn it this long
  // before they let a load finish, so the switch happens behind it.
  static constexpr float kLeadSeconds = 0.5f;
  // The overlay template, loaded once from the content and kept.
  inline static engine::Ref<LoadingScreen> loadScreenTemplate;

  engine::Ref<engine::UiImage> loadingScreen;  // the full-screen backdrop
  engine::Ref<engine::Text> text;              // the "LOADING" caption
  engine::Ref<engine::Text> tip;               // optional: the loading tip, faded with the caption
  static constexpr int kAnyScene = -2;         // curScene that no loaded scene has
  int curScene = -1;                           // build index active when spawned
  int dots = 0;                                // caption step, 0 to 2
  double nextTime = 0.0;                       // game time of the next caption update

  // Shows the overlay and returns it; nothing (nullptr) without a template in the content.
  static LoadingScreen* SpawnLoadingScreen();
  // Makes the overlay go at the next finished load whatever its scene, for a load that reloads
  // the scene it was spawned in (a level pool of one), which would otherwise keep it up.
  void CoverReloadOfOwnScene() { curScene = kAnyScene; }

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroyed() override;
  // Destroys the overlay; reached as a delayed call.
  void Kill();

  static void Register(engine::TypeRegistry& registry);

 private:
  void OnLevelLoaded(const engine::Scene& scene, engine::LoadSceneMode mode);
  void StopListening();
  engine::Connection levelLoaded_;  // the scene manager's level-loaded, from creation
};
