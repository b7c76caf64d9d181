/*
 * Gathers the squad AI's registrations in one call. CustomAIController comes after AIController,
 * which its own registration names as a second type.
 */
#include "game/ai/RegisterAi.h"

#include "game/ai/AIController.h"
#include "game/ai/AIManager.h"
#include "game/ai/CustomAIController.h"
#include "game/ai/EnemySpawner.h"
#include "game/ai/EnemyWave.h"

namespace SquadAI {

void RegisterAiTypes(engine::TypeRegistry& registry) {
  EnemyWave::Register(registry);
  AIController::Register(registry);
  CustomAIController::Register(registry);
  AIManager::Register(registry);
  EnemySpawner::Register(registry);
}

}  // namespace SquadAI
