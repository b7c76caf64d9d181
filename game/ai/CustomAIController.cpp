/*
 * Overrides creation without calling the base version, so creation leaves the cached player null
 * and the grace stamp at 0.
 */
#include "game/ai/CustomAIController.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace SquadAI {

void CustomAIController::OnCreate() { engine::Log("Custom AI"); }

void CustomAIController::Register(engine::TypeRegistry& registry) {
  registry.Component<CustomAIController, AIController>("CustomAIController");
}

}  // namespace SquadAI
