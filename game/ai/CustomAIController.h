#pragma once
// CustomAIController: a controller for hand-made enemies. It keeps the controller's settings but
// none of its perception: creation only logs "Custom AI", and it does not clear the spawner's
// SPAWNING_ENEMIES flag.
#include "game/ai/AIController.h"

namespace SquadAI {

class CustomAIController : public AIController {
 public:
  void OnCreate() override;
  void OnUpdate() override {}

  static void Register(engine::TypeRegistry& registry);
};

}  // namespace SquadAI
