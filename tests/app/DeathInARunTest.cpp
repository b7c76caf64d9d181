// A run ended by the enemies, headless: the player stands still in round one of a shipped world,
// the wave's enemies find him, shoot him dead, and the run goes on to the post-game scene.
#include <gtest/gtest.h>

#include "GameDriver.h"
#include "ShippedRun.h"
#include "engine/core/Log.h"
#include "game/player/Damage.h"
#include "game/player/PlayerHealth.h"
#include "game/session/SessionManager.h"

namespace app_testing {
namespace {

constexpr int kFacility = 1;

TEST(DeathInARunTest, AStillPlayerIsShotDeadByTheFirstWaveAndTheRunEnds) {
  engine::SetConsoleLogging(false);
  GameDriver driver(GameStack::Display::Headless, "deathinarun");
  ASSERT_NE(driver.game(), nullptr);
  StartRun(driver, kFacility, "Facility");
  engine::World& world = driver.world();
  engine::GameObject* player = world.FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  PlayerHealth* health = player->GetComponent<PlayerHealth>();
  ASSERT_NE(health, nullptr);

  int hits = 0;
  bool died = false;
  bool killedByAnEnemy = false;
  engine::Connection hurt = health->OnDamage.Connect([&](const Damage&) { ++hits; });
  engine::Connection dying = health->OnDie.Connect([&](const Damage& blow) {
    died = true;
    killedByAnEnemy = blow.source == DamageSource::Enemy;
  });
  ASSERT_TRUE(driver.Until([&] { return died; }, 150.0)) << "still alive after 150 s, hit " << hits << " times";
  EXPECT_GT(hits, 1);
  EXPECT_TRUE(killedByAnEnemy);
  EXPECT_EQ(SessionManager::currentRound, 1) << "no wave was cleared by a player who never fired";
  ASSERT_TRUE(driver.Until([&] { return driver.sceneIndex() == SessionManager::windDownScene; }, 10.0))
      << "the run ends after the death";
  engine::SetConsoleLogging(true);
}

}  // namespace
}  // namespace app_testing
