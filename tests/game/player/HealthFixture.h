/*
 * Gives health tests a world that moves on only when a test ticks it, and turns health events into
 * text that can be compared as a list. The types are registered before the scene is created; a
 * test then makes components, attaches an EventLog, applies hits or heals and reads the lines.
 * Running a frame also carries out destruction put off to the end of the frame.
 * CashManager::OnGainScore is static and outlives the fixture, so it is cleared before and after
 * each test.
 */
#pragma once
// A headless world for the damage model: physics, the player and economy types registered, and
// a recorder that writes every health event into one ordered list ("Damage 15", "BreakShield").
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RegisterPhysics.h"
#include "game/economy/CashManager.h"
#include "game/economy/PowerupManager.h"
#include "game/economy/RegisterEconomy.h"
#include "game/player/Damage.h"
#include "game/player/EnemyHealth.h"
#include "game/player/Health.h"
#include "game/player/PlayerHealth.h"
#include "game/player/RegisterPlayer.h"

namespace player_testing {

constexpr double kFrame = 1.0 / 60.0;

// Every event of one health component, in the order raised.
class EventLog {
 public:
  // The handlers capture this log, so it has to stay at the same address while connected. The
  // casts add the shield or player events when the component's real type has them.
  void Listen(Health& health) {
    // The g format drops trailing zeros, so 15.0f is logged as "Damage 15".
    connections_.push_back(
        health.OnDamage.Connect([this](const Damage& d) { lines.push_back(fmt::format("Damage {:g}", d.amount)); }));
    connections_.push_back(
        health.OnDie.Connect([this](const Damage& d) { lines.push_back(fmt::format("Die {:g}", d.amount)); }));
    connections_.push_back(health.OnHeal.Connect([this] { lines.push_back("Heal"); }));
    if (auto* enemy = dynamic_cast<EnemyHealth*>(&health)) {
      connections_.push_back(enemy->OnHitShield.Connect([this] { lines.push_back("HitShield"); }));
      connections_.push_back(enemy->OnBreakShield.Connect([this] { lines.push_back("BreakShield"); }));
    }
    if (auto* player = dynamic_cast<PlayerHealth*>(&health))
      connections_.push_back(player->OnPlayerDead.Connect([this] { lines.push_back("PlayerDead"); }));
  }
  std::vector<std::string> lines;

 private:
  std::vector<engine::Connection> connections_;
};

class HealthFixture : public ::testing::Test {
 protected:
  HealthFixture() {
    engine::RegisterPhysicsTypes(registry);
    RegisterEconomyTypes(registry);
    RegisterPlayerTypes(registry);
    world.CreateScene("Arena", 1);
    CashManager::OnGainScore.Clear();
  }
  ~HealthFixture() override { CashManager::OnGainScore.Clear(); }

  template <typename T>
  T& Make(const std::string& name, engine::Vec3 position = engine::Vec3(0.0f)) {
    engine::GameObject& object = world.CreateObject(name);
    object.transform().SetPosition(position);
    return object.AddComponent<T>();
  }
  // Current values start at their maximums: Enemy(100, 50) begins with 100 of 100 health and 50 of
  // 50 shield.
  EnemyHealth& Enemy(float health, float shield, engine::Vec3 position = engine::Vec3(0.0f)) {
    EnemyHealth& enemy = Make<EnemyHealth>("enemy", position);
    enemy.maxHealth = enemy.currentHealth = health;
    enemy.maxShield = enemy.curShield = shield;
    return enemy;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  double Now() const { return world.time().time; }

  // The order matters: each member is built from the one above it and destroyed before it.
  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::PhysicsSystem physics{world};
};

}  // namespace player_testing
