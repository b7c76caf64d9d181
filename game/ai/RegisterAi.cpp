/*
 * Connects the squad AI to the engine. RegisterAiTypes hands the component types to the registry,
 * adds the statics reset and installs the sight links; RegisterAiContent adds the settings checks
 * that run as content loads. ResetAiStatics is not called here directly but through the registry.
 */
#include "game/ai/RadarSquadFeed.h"
#include "game/ai/RegisterAi.h"

#include "engine/content/ContentFormats.h"
#include "engine/core/TypeRegistry.h"
#include "game/ai/AIBlackboard.h"
#include "game/ai/AIController.h"
#include "game/ai/AIDebugView.h"
#include "game/ai/AIManager.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/AiSquadSightLinks.h"
#include "game/ai/BigRobot.h"
#include "game/ai/ComponentBlackboard.h"
#include "game/ai/CoverPoint.h"
#include "game/ai/CustomAIController.h"
#include "game/ai/EnemySpawner.h"
#include "game/ai/EnemyWave.h"
#include "game/ai/FlankTest.h"
#include "game/ai/SidekickFollower.h"
#include "game/ai/SpawnShieldOnStand.h"
#include "game/ai/TrailingFollower.h"

namespace SquadAI {

void RegisterAiTypes(engine::TypeRegistry& registry) {
  EnemyWave::Register(registry);
  ComponentBlackboard::Register(registry);
  AIController::Register(registry);
  AIDebugView::Register(registry);
  CustomAIController::Register(registry);
  BigRobot::Register(registry);
  AIStatemachineManager::Register(registry);
  CoverPoint::Register(registry);
  AIManager::Register(registry);
  EnemySpawner::Register(registry);
  FlankTest::Register(registry);
  SidekickFollower::Register(registry);
  SpawnShieldOnStand::Register(registry);
  TrailingFollower::Register(registry);
  RadarSquadFeed::Register(registry);
  // Registered with the types, so code that registers this module cannot forget the reset.
  registry.AddStaticsReset(&ResetAiStatics);
  // The player hub's sight pass reads the squad through these links.
  static AiSquadSightLinks sightLinks;
  // The links object is a function static, so it outlives this call and the installed reference
  // stays valid.
  SquadSightLinks::Install(sightLinks);
}

// Statics outlive a world. Without this reset, a later world in the same process would start with
// the previous one's squad manager, spawner flags, listeners and spot time. A new mutable static
// in the module needs a line here.
void ResetAiStatics() {
  AIManager::SquadManager = nullptr;
  EnemySpawner::LEVEL_CLEAR = false;
  EnemySpawner::SPAWNING_ENEMIES = false;
  EnemySpawner::OnLevelClear.Clear();
  AIBlackboard::playerSpotTime = 0.0;
}

void RegisterAiContent(const engine::ContentFormats& formats) {
  // Both checks forward to the component's own CheckSettings, so the rules are kept in one place.
  formats.checks.AddComponent<EnemySpawner>([](const EnemySpawner& spawner) { return spawner.CheckSettings(); });
  formats.checks.AddComponent<SpawnShieldOnStand>(
      [](const SpawnShieldOnStand& generator) { return generator.CheckSettings(); });
}

}  // namespace SquadAI
