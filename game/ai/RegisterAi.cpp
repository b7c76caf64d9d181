#include "game/ai/RegisterAi.h"

#include "engine/core/TypeRegistry.h"
#include "game/ai/AIBlackboard.h"
#include "game/ai/AIController.h"
#include "game/ai/AIManager.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/ComponentBlackboard.h"
#include "game/ai/CoverPoint.h"
#include "game/ai/CustomAIController.h"
#include "game/ai/EnemySpawner.h"
#include "game/ai/EnemyWave.h"

namespace SquadAI {

void RegisterAiTypes(engine::TypeRegistry& registry) {
  EnemyWave::Register(registry);
  ComponentBlackboard::Register(registry);
  AIController::Register(registry);
  CustomAIController::Register(registry);
  AIStatemachineManager::Register(registry);
  CoverPoint::Register(registry);
  AIManager::Register(registry);
  EnemySpawner::Register(registry);
  registry.AddStaticsReset(&ResetAiStatics);
}

void ResetAiStatics() {
  AIManager::SquadManager = nullptr;
  EnemySpawner::LEVEL_CLEAR = false;
  EnemySpawner::SPAWNING_ENEMIES = false;
  EnemySpawner::OnLevelClear.Clear();
  AIBlackboard::playerSpotTime = 0.0;
}

}  // namespace SquadAI
