#pragma once
// BasicSceneLoader: the menus' scene switch, from a button, the back key, or as soon as the
// scene starts. Every load shows the loading overlay, sets the time scale to 1 and replaces the
// loaded scenes asynchronously.
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

class BasicSceneLoader : public engine::Component {
 public:
  bool loadOnStart = false;
  bool loadOnEscape = false;  // while Escape is held, load `scene` every frame
  int scene = 0;              // build index of the target scene

  void OnStart() override;
  void OnUpdate() override;
  void LoadScene();
  void LoadSceneIndex(int index);
  void QuitApp();

  static void Register(engine::TypeRegistry& registry);
};
