// A whole round of a shipped Hard arena, headless, at Hard and at Elite: the tier's configuration is chosen
// and let loose as the run session does, a tough player stands at his start and clears the
// enemies one by one once each has fought a while (a heavy robot once it has fired). Every wave
// comes out, the heavy robots the waves bring fire both cannons at him, squad enemies raise their
// shields while they stand, and the level is declared clear.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "GameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/ai/AIController.h"
#include "game/ai/AIManager.h"
#include "game/ai/BigRobot.h"
#include "game/ai/EnemySpawner.h"
#include "game/ai/SpawnShieldOnStand.h"
#include "game/common/Difficulty.h"
#include "game/player/Damage.h"
#include "game/player/Health.h"
#include "game/player/PlayerHealth.h"
#include "game/player/Weapon.h"
#include "game/run/MapConfigurationManager.h"

namespace app_testing {
namespace {

constexpr double kFightSeconds = 8.0;        // an enemy fights this long before the player downs it
constexpr double kRobotGiveUpSeconds = 40.0;  // the robot is downed by then even if it never fired
constexpr double kRoundLimit = 240.0;        // game seconds the whole round may take

// What the round did, enemy by enemy.
struct Enemy {
  engine::Ref<SquadAI::AIController> brain;
  double spawned = 0.0;
  bool robot = false;
  int shots = 0;
  engine::Connection mainShot;
  engine::Connection secondShot;
};

// One round: the arena, its tier, the waves of its configurations and the heavy robots they
// bring at least.
struct Round {
  const char* arena;
  Difficulty tier;
  int waves;
  int robots;
};

class HardRound : public ::testing::TestWithParam<Round> {};

TEST_P(HardRound, TheHeavyRobotFiresAndShieldsRiseInAWholeRound) {
  const Round round = GetParam();
  engine::SetConsoleLogging(false);
  engine::GlobalRandom().Seed(7);
  GameDriver driver(GameStack::Display::Headless, "hardround");
  ASSERT_NE(driver.game(), nullptr);
  ASSERT_TRUE(driver.game()->EnterScene(round.arena));
  driver.Frames(2);
  engine::GameObject* player = driver.world().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  auto* health = player->GetComponent<PlayerHealth>();
  ASSERT_NE(health, nullptr);
  health->maxHealth = 1e9f;
  health->currentHealth = 1e9f;
  int hitsOnPlayer = 0;
  const engine::Connection hit = health->OnDamage.Connect([&](const Damage& d) {
    if (d.source == DamageSource::Enemy) ++hitsOnPlayer;
  });

  std::vector<MapConfigurationManager*> managers;
  driver.world().FindAll(managers);
  ASSERT_EQ(managers.size(), 1u);
  engine::Random random;
  random.Seed(3);
  managers[0]->ChooseConfiguration(round.tier, random);
  ASSERT_TRUE(managers[0]->currentConfig) << "the arena has a configuration of the tier";
  ASSERT_EQ(managers[0]->currentConfig->difficulty, round.tier);
  managers[0]->PlayMap();
  SquadAI::AIManager* squad = SquadAI::AIManager::SquadManager.get();
  ASSERT_NE(squad, nullptr);

  // Keyed by object id: a new enemy may be built where a dead one's memory was.
  std::map<std::int64_t, Enemy> enemies;
  int robots = 0;
  int robotMainShots = 0;
  int robotSecondShots = 0;
  std::set<std::int64_t> shieldsRaised;
  int generators = 0;
  const bool cleared = driver.Until(
      [] { return SquadAI::EnemySpawner::LEVEL_CLEAR; }, kRoundLimit, [&] {
        const double now = driver.world().time().time;
        for (const auto& ref : squad->AISquad) {
          SquadAI::AIController* brain = ref.get();
          if (!brain) continue;
          auto [it, added] = enemies.try_emplace(brain->gameObject().instanceId());
          Enemy& enemy = it->second;
          if (added) {
            enemy.brain = brain;
            enemy.spawned = now;
            if (auto* robot = dynamic_cast<SquadAI::BigRobot*>(brain)) {
              enemy.robot = true;
              ++robots;
              if (robot->components.weapon)
                enemy.mainShot = robot->components.weapon->OnShoot.Connect([&, e = &enemy] {
                  ++robotMainShots;
                  ++e->shots;
                });
              if (robot->secondWeapon)
                enemy.secondShot = robot->secondWeapon->OnShoot.Connect([&] { ++robotSecondShots; });
            }
            if (brain->gameObject().GetComponentInChildren<SquadAI::SpawnShieldOnStand>()) ++generators;
          }
          if (auto* generator = brain->gameObject().GetComponentInChildren<SquadAI::SpawnShieldOnStand>())
            if (generator->spawned && generator->currentForcefield) shieldsRaised.insert(generator->gameObject().instanceId());
          // The player downs an enemy that has fought its while; the robot once it has fired.
          const double fought = now - enemy.spawned;
          const bool done = enemy.robot ? (enemy.shots > 0 && fought > kFightSeconds) || fought > kRobotGiveUpSeconds
                                        : fought > kFightSeconds;
          if (!done) continue;
          if (auto* body = brain->gameObject().GetComponentInChildren<Health>())
            body->TakeDamage(Damage(1e6f, DamageSource::Player, DamageType::HeavyBullet));
        }
      });
  engine::SetConsoleLogging(true);

  ASSERT_TRUE(cleared) << "the round did not end within " << kRoundLimit << " s; " << enemies.size()
                       << " enemies came";
  std::vector<SquadAI::EnemySpawner*> spawners;
  driver.world().FindAll(spawners);
  int released = 0;
  for (SquadAI::EnemySpawner* spawner : spawners)
    if (spawner->enabled()) released = spawner->currentWave;
  EXPECT_EQ(released, round.waves) << "every wave came out";
  EXPECT_GE(enemies.size(), 12u);
  EXPECT_GE(robots, round.robots) << "the round's waves bring the heavy robot";
  EXPECT_GT(robotMainShots, 0) << "the robot fired its main cannon";
  EXPECT_GT(robotSecondShots, 0) << "the robot fired its second cannon";
  EXPECT_GT(generators, 0) << "the round has shield-raising enemies";
  EXPECT_GE(shieldsRaised.size(), 1u) << "at least one shield rose";
  EXPECT_GT(hitsOnPlayer, 0) << "the enemies fought the player";
  EXPECT_TRUE(player->activeInHierarchy()) << "the tough player lived through the round";
}

INSTANTIATE_TEST_SUITE_P(ShippedRounds, HardRound,
                         ::testing::Values(Round{"Simulation_Foundry", Difficulty::Hard, 3, 1},
                                           Round{"Facility_Gauntlet", Difficulty::Hard, 3, 1},
                                           Round{"Ruin_Foundry", Difficulty::Elite, 4, 3}),
                         [](const ::testing::TestParamInfo<Round>& param) {
                           return std::string(param.param.arena) +
                                  (param.param.tier == Difficulty::Elite ? "_Elite" : "_Hard");
                         });

}  // namespace
}  // namespace app_testing
