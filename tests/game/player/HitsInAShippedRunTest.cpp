// Hits in a shipped run, headless: the first round's enemies are killed through their health
// (each kill paying its worth at the kill multiplier and leaving a pushed dead body), the level
// clears, the next round starts, and hits on the player kill him, which ends the run in the
// post-game scene.
#include <gtest/gtest.h>

#include <vector>

#include "GameDriver.h"
#include "ShippedRun.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "game/common/GamePrefs.h"
#include "game/economy/CashManager.h"
#include "game/economy/MenuAds.h"
#include "game/player/DeadBody.h"
#include "game/player/EnemyHealth.h"
#include "game/player/PlayerHealth.h"
#include "game/player/ScreenShake.h"
#include "game/session/ContinueMenu.h"
#include "game/session/RoundStartSequence.h"
#include "game/session/SessionManager.h"

namespace app_testing {
namespace {

constexpr int kFacility = 1;
constexpr float kPushSpeed = 3.0f;  // metres per second the killing blows give a dead body

struct Kill {
  int worth;
  int multiplier;  // the shown multiplier just before the kill
  engine::Ref<engine::RigidBody> body;
  engine::Vec3 direction;  // of the push, horizontal
  std::int64_t frame;      // the frame of the kill
};

class HitsInAShippedRunTest : public ::testing::Test {
 protected:
  HitsInAShippedRunTest() : driver(GameStack::Display::Headless, "hits-health-run") {
    engine::SetConsoleLogging(false);
  }
  ~HitsInAShippedRunTest() override { engine::SetConsoleLogging(true); }

  engine::GameObject* Player() { return SessionManager::GetPlayer(); }

  // Shoots every living enemy dead with 35-point hits from the player's side, each killing blow
  // pushing the body away from the player.
  void KillEnemies() {
    std::vector<EnemyHealth*> enemies;
    driver.world().FindAll(enemies);
    for (EnemyHealth* enemy : enemies) {
      if (!enemy->alive()) continue;
      engine::Vec3 away = enemy->transform().position() - Player()->transform().position();
      away.y = 0.0f;
      away = engine::SafeNormalize(away);
      ASSERT_TRUE(enemy->enemyBodyTemplate) << enemy->gameObject().name() << " leaves a body";
      const float mass = enemy->enemyBodyTemplate->mainBody->mass;
      Damage hit(35, DamageSource::Player, DamageType::HeavyBullet);
      // A force through one 0.02 s physics step: mass x speed / step.
      hit.pushForce = away * (mass * kPushSpeed / 0.02f);
      const int multiplier = CashManager::Multiplier();
      const std::size_t bodiesBefore = Bodies().size();
      int hits = 0;
      while (enemy->alive() && hits < 100) {
        enemy->TakeDamage(hit);
        ++hits;
      }
      std::vector<DeadBody*> bodies = Bodies();
      ASSERT_EQ(bodies.size(), bodiesBefore + 1) << "one body per kill";
      kills.push_back(
          Kill{enemy->cashWorth, multiplier, bodies.back()->mainBody, away, driver.world().time().frameCount});
    }
  }
  std::vector<DeadBody*> Bodies() {
    std::vector<DeadBody*> bodies;
    driver.world().FindAll(bodies);
    return bodies;
  }

  engine::LogCapture log;
  GameDriver driver;
  std::vector<Kill> kills;
};

TEST_F(HitsInAShippedRunTest, KillsPayAndLeavePushedBodiesTheLevelClearsAndThePlayersDeathEndsTheRun) {
  ASSERT_NE(driver.game(), nullptr);
  engine::World& world = driver.world();
  ASSERT_NO_FATAL_FAILURE(StartRun(driver, kFacility, "Facility"));
  ASSERT_NE(Player(), nullptr);
  ASSERT_NE(Player()->GetComponent<PlayerHealth>(), nullptr) << "the shipped player has health";
  ASSERT_TRUE(ScreenShake::screenShaker) << "the arena has a camera shake";

  // Round 1: every enemy is shot dead as it appears, until the round-end screen is up.
  std::vector<int> gains;
  engine::Connection paying = CashManager::OnGainScore.Connect([&](int gain) { gains.push_back(gain); });
  std::size_t checkedBodies = 0;
  ASSERT_TRUE(
      driver.Until([&] { return world.FindFirst<ContinueMenu>() != nullptr; }, 240.0,
                   [&] {
                     // Two frames after a kill (at 60 frames a second one of them holds a 0.02 s physics step)
                     // its body moves away from the player (slowed by the floor, or by the bodies of enemies
                     // killed before it at the same spawn point). A body pushed against a wall (spawn points
                     // stand by the arena's walls) only has to move away from the player at all.
                     for (; checkedBodies < kills.size() && kills[checkedBodies].frame + 2 <= world.time().frameCount;
                          ++checkedBodies) {
                       const Kill& kill = kills[checkedBodies];
                       ASSERT_TRUE(kill.body);
                       const engine::Vec3 centre = kill.body->transform().position() + engine::Vec3(0.0f, 0.5f, 0.0f);
                       const bool wall = engine::PhysicsSystem::Of(world)
                                             ->Raycast(centre, kill.direction, 1.5f, engine::LayerMask{1u})
                                             .has_value();
                       EXPECT_GT(glm::dot(kill.body->velocity(), kill.direction), wall ? 0.0f : 0.2f * kPushSpeed)
                           << "the killing blow pushed it";
                     }
                     KillEnemies();
                   }))
      << "the level clears once every wave is out and dead";
  ASSERT_GE(kills.size(), 4u);
  ASSERT_EQ(gains.size(), kills.size()) << "each kill pays once";
  int expectedCash = 0;
  bool raisedMultiplier = false;
  for (std::size_t i = 0; i < kills.size(); ++i) {
    SCOPED_TRACE("kill " + std::to_string(i));
    EXPECT_EQ(gains[i], kills[i].worth * kills[i].multiplier) << "worth x the shown multiplier before the kill";
    if (i > 0 && kills[i].multiplier > 1) raisedMultiplier = true;
    expectedCash += gains[i];
  }
  EXPECT_TRUE(raisedMultiplier) << "kills in quick succession pay more";
  EXPECT_EQ(CashManager::Cash(), expectedCash);
  EXPECT_EQ(Bodies().size(), kills.size()) << "the bodies stay in the level";
  paying.Disconnect();

  // The next round starts.
  ASSERT_TRUE(driver.Press("ContinuePressed"));
  ASSERT_TRUE(driver.Until(
      [&] {
        return SessionManager::currentRound == 2 && InLastLevel(world) &&
               world.FindFirst<RoundStartSequence>() != nullptr;
      },
      12.0));
  driver.Seconds(1.0);

  // Hits on the player: the camera shakes; the killing one deactivates him, never destroys him.
  engine::Ref<engine::GameObject> player(Player());
  ASSERT_TRUE(player);
  PlayerHealth* health = player->GetComponent<PlayerHealth>();
  ASSERT_NE(health, nullptr);
  std::vector<std::string> events;
  engine::Connection dying = health->OnDie.Connect([&](const Damage&) { events.push_back("Die"); });
  engine::Connection dead = health->OnPlayerDead.Connect([&] { events.push_back("PlayerDead"); });
  ScreenShake::screenShaker->currentShake = 0.0f;
  health->TakeDamage(Damage(60, DamageSource::Enemy, DamageType::LightBullet));
  EXPECT_FLOAT_EQ(ScreenShake::screenShaker->currentShake, 0.3f);
  EXPECT_TRUE(player->activeInHierarchy());
  health->TakeDamage(Damage(60, DamageSource::Enemy, DamageType::LightBullet));
  EXPECT_EQ(events, (std::vector<std::string>{"Die", "PlayerDead"}));
  EXPECT_FALSE(player->activeSelf());
  driver.Frames(2);
  EXPECT_TRUE(player) << "the player is never destroyed";
  EXPECT_TRUE(SessionManager::SessionInstance->gameOver) << "the session saw the player exist inactive";
  ASSERT_TRUE(driver.Until([&] { return driver.sceneIndex() == SessionManager::windDownScene; }, 6.0))
      << "the run ends in the post-game scene";
  EXPECT_EQ(GamePrefs().GetInt("FacilityHI"), 2) << "round 2 submitted as the run's score";
}

}  // namespace
}  // namespace app_testing
