/*
 * Sets up a world in which enemy waves can be spawned and counted without physics. A test makes
 * spawn points, puts them into waves, hands those to a spawner and steps frames. Enemies are found
 * and removed by the tag "Enemy", which the template carries, so a template without it would make
 * the counts wrong.
 */
#pragma once
// A headless level with a player, a squad manager, spawn points and an enemy template.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ai/AIController.h"
#include "game/ai/AIManager.h"
#include "game/ai/EnemySpawner.h"
#include "game/ai/RegisterAi.h"
#include "game/session/RegisterSession.h"
#include "game/session/SessionManager.h"

namespace SquadAI::testing {

class SquadTest : public ::testing::Test {
 protected:
  SquadTest() {
    RegisterSessionTypes(registry);
    RegisterAiTypes(registry);
    world.CreateScene("Arena", 1);
    player = &world.CreateObject("player");
    player->SetTag("Player");
    manager = &world.CreateObject("squad").AddComponent<AIManager>();
    manager->player = player;
    enemyTemplate = world.CreateDetachedObject("enemy");
    enemyTemplate->SetTag("Enemy");
    enemy = &enemyTemplate->AddComponent<AIController>();
  }

  engine::Transform& SpawnPoint(const engine::Vec3& position) {
    engine::GameObject& point = world.CreateObject("spawn");
    point.transform().SetPosition(position);
    return point.transform();
  }
  // A disabled spawner, as a level configuration leaves it until the round starts.
  EnemySpawner& Spawner(std::vector<EnemyWave> waves) {
    engine::GameObject& o = world.CreateObject("spawner");
    auto& spawner = o.AddComponent<EnemySpawner>();
    spawner.Waves = std::move(waves);
    return spawner;
  }
  EnemyWave Wave(int mandatory, std::vector<engine::Ref<engine::Transform>> points, float timeBetween = 0.5f) {
    EnemyWave wave;
    wave.timeBetweenSpawns = timeBetween;
    wave.spawnPoints = std::move(points);
    // Each entry refers to the same template, so a count of 3 lists that one enemy three times.
    for (int i = 0; i < mandatory; ++i) wave.mandatoryEnemies.emplace_back(enemy);
    return wave;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }
  // Adding 0.5 rounds to the nearest frame instead of down, so 1.2 s give 72 frames.
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  int LivingEnemies() const {
    std::vector<engine::GameObject*> found;
    world.FindAllWithTag("Enemy", found);
    return static_cast<int>(found.size());
  }
  void KillAll() {
    std::vector<engine::GameObject*> found;
    world.FindAllWithTag("Enemy", found);
    // The enemies are collected before the first one is destroyed, so the search never runs over a
    // changing world.
    for (auto* o : found) world.Destroy(o);
  }

  // Must stay declared before `world`, which is constructed with it.
  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::GameObject* player = nullptr;
  AIManager* manager = nullptr;
  std::unique_ptr<engine::GameObject> enemyTemplate;
  AIController* enemy = nullptr;
};

}  // namespace SquadAI::testing
