// The squad tactics in a shipped run, headless, from the main menu into the first arena: the
// last survivor of a wave pushes when the next wave is released, and a player who stands still
// draws a grenade within the squad's window, thrown at him. The player neither moves nor
// fires; the test keeps his health topped up so the round goes on, and the arena's waves come
// without pauses so that several enemies live at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>

#include "GameDriver.h"
#include "ShippedRun.h"
#include "engine/core/Random.h"
#include "game/ai/AIController.h"
#include "game/ai/AIManager.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/CustomAIController.h"
#include "game/ai/EnemySpawner.h"
#include "game/enemies/AnimatedLocomotion.h"
#include "game/player/Damage.h"
#include "game/player/PlayerHealth.h"
#include "game/session/SessionManager.h"

namespace app_testing {
namespace {

using EnemyType = SquadAI::AIStatemachineManager::EnemyType;

constexpr int kFacility = 1;

class ShippedSquadTacticsTest : public ::testing::Test {
 protected:
  ShippedSquadTacticsTest() : driver(GameStack::Display::Headless, "squadtactics") {
    engine::SetConsoleLogging(false);
    engine::GlobalRandom().Seed(7);
  }
  ~ShippedSquadTacticsTest() override { engine::SetConsoleLogging(true); }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartRun(driver, kFacility, "Facility"));
    ReleaseWavesWithoutPauses(driver.world());
    engine::GameObject* player = SessionManager::GetPlayer();
    ASSERT_NE(player, nullptr);
    health = player->GetComponent<PlayerHealth>();
    ASSERT_NE(health, nullptr);
    squad = SquadAI::AIManager::SquadManager.get();
    ASSERT_NE(squad, nullptr);
  }

  void KeepAlive() {
    if (health) health->currentHealth = health->maxHealth;
  }
  // The level's chosen spawner once the round has started it.
  SquadAI::EnemySpawner* RunningSpawner() {
    std::vector<SquadAI::EnemySpawner*> spawners;
    driver.world().FindAll(spawners);
    for (SquadAI::EnemySpawner* spawner : spawners)
      if (spawner->enabled()) return spawner;
    return nullptr;
  }
  std::vector<SquadAI::AIController*> Living() {
    std::vector<SquadAI::AIController*> living;
    for (const auto& ref : squad->AISquad)
      if (ref) living.push_back(ref.get());
    return living;
  }

  engine::LogCapture log;
  GameDriver driver;
  PlayerHealth* health = nullptr;
  SquadAI::AIManager* squad = nullptr;
};

TEST_F(ShippedSquadTacticsTest, AWavesLastSurvivorPushesWhenTheNextWaveIsReleased) {
  SquadAI::EnemySpawner* spawner = nullptr;
  ASSERT_TRUE(driver.Until(
      [&] {
        spawner = RunningSpawner();
        return spawner && spawner->currentWave >= 1 && !spawner->spawningEnemies && Living().size() >= 2;
      },
      30.0, [&] { KeepAlive(); }))
      << "the first wave is out";
  ASSERT_GE(spawner->Waves.size(), 2u);

  // One standard enemy that is no pusher yet is left; the others go.
  SquadAI::AIController* survivor = nullptr;
  for (SquadAI::AIController* ai : Living())
    if (!survivor && !dynamic_cast<SquadAI::CustomAIController*>(ai) && ai->stateMachine &&
        ai->stateMachine->AIType != EnemyType::Pusher)
      survivor = ai;
  ASSERT_NE(survivor, nullptr) << "the first wave has a kind that is not a pusher";
  engine::Ref<SquadAI::AIController> kept(survivor);
  for (SquadAI::AIController* ai : Living())
    if (ai != survivor) driver.world().Destroy(&ai->gameObject());
  const double alone = driver.world().time().time;

  // It lingers alone; the next wave is released, and during its initial delay the survivor
  // becomes a pusher before any enemy of that wave appears.
  ASSERT_TRUE(driver.Until([&] { return spawner->currentWave >= 2; }, 20.0, [&] { KeepAlive(); }));
  ASSERT_TRUE(kept);
  EXPECT_GE(driver.world().time().time - alone, 6.0) << "released once the survivor lingered";
  const std::size_t squadBefore = squad->AISquad.size();
  std::optional<bool> pushedBeforeAnyArrived;
  ASSERT_TRUE(driver.Until([&] { return kept && kept->stateMachine->AIType == EnemyType::Pusher; }, 10.0,
                           [&] {
                             KeepAlive();
                             if (kept && kept->stateMachine->AIType == EnemyType::Pusher && !pushedBeforeAnyArrived)
                               pushedBeforeAnyArrived = squad->AISquad.size() == squadBefore;
                           }))
      << "the survivor pushes";
  EXPECT_TRUE(pushedBeforeAnyArrived.value_or(false)) << "during the wave's initial delay";
  EXPECT_EQ(kept->stateMachine->statemachine, "pusher ");

  // Once the wave's first enemy has appeared, no newcomer is pushed until the next release.
  ASSERT_TRUE(driver.Until([&] { return !SquadAI::EnemySpawner::SPAWNING_ENEMIES; }, 10.0, [&] { KeepAlive(); }));
  // By instance id: an enemy made in a fallen one's memory is another enemy.
  std::map<std::int64_t, EnemyType> types;
  driver.Until([] { return false; }, 3.0, [&] {
    KeepAlive();
    for (SquadAI::AIController* ai : Living()) {
      const std::int64_t id = ai->gameObject().instanceId();
      if (ai != kept.get() && ai->stateMachine && !types.count(id)) types[id] = ai->stateMachine->AIType;
    }
  });
  for (SquadAI::AIController* ai : Living()) {
    const auto known = types.find(ai->gameObject().instanceId());
    if (known != types.end() && ai->stateMachine) {
      EXPECT_EQ(ai->stateMachine->AIType, known->second);
    }
  }
}

TEST_F(ShippedSquadTacticsTest, APlayerStandingStillDrawsAGrenadeThrownAtHim) {
  int blasts = 0;
  engine::Connection hurt = health->OnDamage.Connect([&](const Damage& hit) {
    if (hit.damageType == DamageType::Explosion) ++blasts;
  });
  const double start = driver.world().time().time;
  const engine::Vec3 stand = SessionManager::GetPlayer()->transform().position();
  ASSERT_TRUE(driver.Until([&] { return squad->LastGrenade().has_value(); }, 90.0, [&] { KeepAlive(); }))
      << "a standing player draws a grenade";
  const SquadAI::AIManager::GrenadeOrder order = *squad->LastGrenade();
  EXPECT_GE(order.time - start, SquadAI::AIManager::kGrenadeStartDelay);
  EXPECT_TRUE(squad->playerStill);
  EXPECT_LT(glm::distance(SessionManager::GetPlayer()->transform().position(), stand), 1.0f) << "he stood";
  const float distance = glm::distance(order.from, order.target);
  EXPECT_GT(distance, SquadAI::AIManager::kGrenadeMinDistance);
  EXPECT_LT(distance, SquadAI::AIManager::kGrenadeMaxDistance);
  ASSERT_TRUE(order.thrower);
  EXPECT_TRUE(order.thrower->canThrowGrenade);
  EXPECT_GE(log.Count("Grenade"), 1);
  auto* body = order.thrower->gameObject().GetComponentInChildren<AnimatedLocomotion>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->interrupt) << "the throw runs";

  // The grenade comes down at him and its blast hurts him, from anywhere in the throwing range.
  float closest = distance;
  bool exploded = false;
  driver.Until([&] { return exploded; }, 6.0, [&] {
    KeepAlive();
    if (engine::GameObject* grenade = driver.world().FindByName("Grenade"))
      closest = std::min(closest, glm::distance(grenade->transform().position(), order.target));
    exploded = driver.world().FindByName("Grenade Explosion") != nullptr;
  });
  EXPECT_TRUE(exploded) << "the grenade went off";
  EXPECT_LT(closest, distance - 5.0f) << "it flew toward him";
  EXPECT_LT(closest, 2.0f) << "it came down by him";
  // The blast follows its object by a frame or so.
  EXPECT_TRUE(driver.Until([&] { return blasts > 0; }, 1.0, [&] { KeepAlive(); })) << "the blast reaches him";
  EXPECT_GE(squad->nextGrenadeThrow - order.time, SquadAI::AIManager::kGrenadeInterval);
}

}  // namespace
}  // namespace app_testing
