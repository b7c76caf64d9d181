/*
 * Runs an enemy spawner inside a ticking test world and checks when enemies appear, when the next
 * wave is released and when the level counts as clear. The spawner tests build their waves and
 * spawn points first, advance time with Frames or Seconds, then read LivingEnemies, currentWave
 * and the OnLevelClear event. LEVEL_CLEAR, SPAWNING_ENEMIES and OnLevelClear are static, so they
 * belong to no single spawner and their state can outlive one.
 */
#include "SquadFixture.h"

#include "engine/core/Log.h"

namespace SquadAI::testing {
namespace {

TEST_F(SquadTest, AnEmptyWaveListDeclaresTheLevelClearOnTheFirstEnabledFrameOnce) {
  EnemySpawner& spawner = Spawner({});
  int raised = 0;
  engine::Connection listening = EnemySpawner::OnLevelClear.Connect([&] { ++raised; });
  // Disabled before any tick, so the five silent frames show that an enabled frame raises the
  // event, not creation.
  spawner.SetEnabled(false);
  Frames(5);
  EXPECT_EQ(raised, 0);
  spawner.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(EnemySpawner::LEVEL_CLEAR);
  Frames(120);
  EXPECT_EQ(raised, 1);
}

TEST_F(SquadTest, CreatingASpawnerClearsTheLevelClearFlag) {
  // Stands for a value left by an earlier spawner. No frame is ticked here, so the reset has to
  // happen during creation.
  EnemySpawner::LEVEL_CLEAR = true;
  Spawner({});
  EXPECT_FALSE(EnemySpawner::LEVEL_CLEAR);
}

TEST_F(SquadTest, WavesAreReleasedOneAfterAnotherWhenThePreviousIsDead) {
  auto& a = SpawnPoint({20, 0, 0});
  auto& b = SpawnPoint({-20, 0, 0});
  EnemySpawner& spawner = Spawner({Wave(2, {&a, &b}), Wave(3, {&a, &b})});
  bool clear = false;
  engine::Connection listening2 = EnemySpawner::OnLevelClear.Connect([&] { clear = true; });
  Frames(1);
  // Accepts both outcomes of the first frame: the enemy is still pending or has already appeared.
  EXPECT_TRUE(EnemySpawner::SPAWNING_ENEMIES || LivingEnemies() > 0);
  Seconds(2.0);
  EXPECT_EQ(LivingEnemies(), 2);
  // Counts released waves, so it reads 1 while the first wave lives and 2 after the second is out.
  EXPECT_EQ(spawner.currentWave, 1);
  EXPECT_FALSE(EnemySpawner::SPAWNING_ENEMIES);  // cleared when the first standard enemy appeared
  Seconds(10.0);                                 // two alive: nothing more is released
  EXPECT_EQ(LivingEnemies(), 2);
  KillAll();
  Seconds(3.0);
  EXPECT_EQ(LivingEnemies(), 3);
  EXPECT_EQ(spawner.currentWave, 2);
  EXPECT_FALSE(clear);
  KillAll();
  Seconds(1.0);
  EXPECT_TRUE(clear);
}

TEST_F(SquadTest, ASingleSurvivorLingeringSixSecondsReleasesTheNextWaveButNotTheLevelClear) {
  auto& a = SpawnPoint({20, 0, 0});
  EnemySpawner& spawner = Spawner({Wave(1, {&a})});
  bool clear = false;
  engine::Connection listening3 = EnemySpawner::OnLevelClear.Connect([&] { clear = true; });
  Seconds(1.0);
  ASSERT_EQ(LivingEnemies(), 1);
  Seconds(10.0);
  EXPECT_TRUE(manager->OneLeft());
  EXPECT_FALSE(clear);  // no waves left: the survivor must die first
  EXPECT_EQ(spawner.currentWave, 1);
  KillAll();
  Seconds(0.5);
  EXPECT_TRUE(clear);
}

TEST_F(SquadTest, TheNextWaveComesWhileALoneSurvivorStillLives) {
  auto& a = SpawnPoint({20, 0, 0});
  Spawner({Wave(1, {&a}), Wave(2, {&a})});
  Seconds(1.0);
  ASSERT_EQ(LivingEnemies(), 1);
  // Six seconds have now passed in total, but the survivor appeared after the start and has
  // lingered for less than six. Three more seconds cross that limit: one survivor plus two new
  // enemies makes 3.
  Seconds(5.0);
  EXPECT_EQ(LivingEnemies(), 1);
  Seconds(3.0);
  EXPECT_EQ(LivingEnemies(), 3);
}

TEST_F(SquadTest, ABreakPausesInThreeSecondStepsLoggingBreakWhileTooManyAreAlive) {
  auto& a = SpawnPoint({20, 0, 0});
  EnemyWave wave = Wave(4, {&a}, 0.1f);
  // With four enemies, the break falls after the third.
  wave.breakEvery = 3;
  Spawner({wave});
  engine::LogCapture capture;
  engine::SetConsoleLogging(false);
  Seconds(1.0);
  EXPECT_EQ(LivingEnemies(), 3);
  // The break starts within the first second and logs once per three-second step, so 7.5 seconds
  // hold at least three messages.
  Seconds(6.5);
  EXPECT_EQ(LivingEnemies(), 3);
  EXPECT_GE(capture.Count("BREAK"), 3);
  std::vector<engine::GameObject*> found;
  world.FindAllWithTag("Enemy", found);
  // Leaves two alive, which ends the break at its next step. Four seconds outlast that step, and
  // the fourth enemy restores the count to 3.
  world.Destroy(found[0]);
  Seconds(4.0);
  engine::SetConsoleLogging(true);
  EXPECT_EQ(LivingEnemies(), 3);  // the fourth came after the break ended
}

TEST_F(SquadTest, WithEverySpawnPointNearThePlayerTheEnemyComesAfterTenFramesAnyway) {
  auto& a = SpawnPoint({1, 0, 0});
  auto& b = SpawnPoint({2, 0, 0});
  auto& c = SpawnPoint({3, 0, 0});
  Spawner({Wave(1, {&a, &b, &c})});
  Frames(1);  // the wave is released (initial delay 0: waits at least one frame)
  Frames(1);
  int frames = 0;
  // The cap of 30 makes a spawner that never spawns fail the check below instead of hanging the
  // test.
  while (LivingEnemies() == 0 && frames < 30) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 10);
  std::vector<engine::GameObject*> found;
  world.FindAllWithTag("Enemy", found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->transform().position(), b.position());  // the eleventh point visited: a,b,c,a,...,b
}

TEST_F(SquadTest, ScalableDifficultyTakesTheRunMultiplierAtStart) {
  auto& a = SpawnPoint({20, 0, 0});
  EnemyWave wave = Wave(0, {&a}, 0.0f);
  wave.randomEnemies = {engine::Ref<AIController>(enemy)};
  wave.baseRandomEnemies = 2;
  SessionManager::currentDifficultyMultiplier = 1.9f;
  EnemySpawner& scaled = Spawner({wave});
  // Must be set before the first frame, when the spawner takes over the session's multiplier.
  scaled.useScalableDifficulty = true;
  Frames(1);
  EXPECT_FLOAT_EQ(scaled.difficultyMultiplier, 1.9f);
  Seconds(1.0);
  EXPECT_EQ(LivingEnemies(), 4);  // round(2 x 1.9) = 4
}

TEST_F(SquadTest, AnEnemyWithoutAPlayerDestroysItself) {
  // An inactive player counts as absent, so it needn't be destroyed.
  player->SetActive(false);
  manager->SpawnNewAI(*enemy, {0, 0, 0}, engine::Quat(1, 0, 0, 0));
  Frames(1);
  EXPECT_EQ(LivingEnemies(), 0);
}

}  // namespace
}  // namespace SquadAI::testing
