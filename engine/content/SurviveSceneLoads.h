#pragma once
// A marker for content: the object's root (with its whole tree) survives scene loads, as if game
// code had called World::MarkPersistent on it when it was created.
#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

class SurviveSceneLoads : public Component {
 public:
  // Creation: moves the root to the persistent scene.
  void OnCreate() override;

  static void Register(TypeRegistry& registry);
};

}  // namespace engine
