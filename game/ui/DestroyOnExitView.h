#pragma once
// DestroyOnExitView: once its renderer is no longer seen by any camera and a minimum time has
// passed since it started, destroys its target (or its own object).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class DestroyOnExitView : public engine::Component {
 public:
  float MinimumTime = 0.0f;                // seconds after start before an exit from view counts
  double destroyTime = 0.0;                // game time from which an exit from view destroys
  engine::Ref<engine::GameObject> target;  // optional; else this object

  void OnStart() override;
  void OnBecameInvisible() override;
  static void Register(engine::TypeRegistry& registry);
};
