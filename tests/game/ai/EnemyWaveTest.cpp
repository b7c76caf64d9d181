/*
 * Checks the queue that GenerateWave builds from a wave: mandatory enemies first, then random
 * picks, with each part scaled by its own multiplier.
 */
#include "SquadFixture.h"

namespace SquadAI::testing {
namespace {

TEST_F(SquadTest, GenerateWaveRoundsTheRandomPartHalfToEvenAndPutsMandatoryFirst) {
  auto other = world.CreateDetachedObject("other");
  AIController* otherEnemy = &other->AddComponent<AIController>();
  struct Case {
    int base;
    float multiplier;
    std::size_t randomCount;
  };
  // The halves show the rounding: 5 x 0.5 = 2.5 gives 2 and 3 x 1.5 = 4.5 gives 4, where rounding
  // half up would give 3 and 5.
  for (const Case& c :
       {Case{5, 0.5f, 2}, Case{7, 0.5f, 4}, Case{3, 1.5f, 4}, Case{11, 0.5f, 6}, Case{4, 1.0f, 4}, Case{0, 3.0f, 0}}) {
    EnemyWave wave;
    wave.mandatoryEnemies = {engine::Ref<AIController>(otherEnemy), engine::Ref<AIController>(enemy)};
    wave.randomEnemies = {engine::Ref<AIController>(enemy)};
    wave.baseRandomEnemies = c.base;
    auto queue = wave.GenerateWave(c.multiplier, 1.0f);
    ASSERT_EQ(queue.size(), 2 + c.randomCount) << c.base << " x " << c.multiplier;
    EXPECT_EQ(queue[0].get(), otherEnemy);
    EXPECT_EQ(queue[1].get(), enemy);
  }
}

TEST_F(SquadTest, ALargerMandatoryMultiplierCyclesThroughTheMandatoryArray) {
  auto other = world.CreateDetachedObject("other");
  AIController* otherEnemy = &other->AddComponent<AIController>();
  EnemyWave wave;
  wave.mandatoryEnemies = {engine::Ref<AIController>(enemy), engine::Ref<AIController>(otherEnemy)};
  // Two mandatory enemies x 2.0 make four entries, so indices 2 and 3 start the array again.
  auto queue = wave.GenerateWave(1.0f, 2.0f);
  ASSERT_EQ(queue.size(), 4u);
  EXPECT_EQ(queue[2].get(), enemy);
  EXPECT_EQ(queue[3].get(), otherEnemy);
}

TEST_F(SquadTest, AnEmptyRandomPoolContributesNothing) {
  EnemyWave wave;
  // Asks for four random enemies with no pool to pick from; the result must be an empty queue, not
  // null entries.
  wave.baseRandomEnemies = 4;
  EXPECT_TRUE(wave.GenerateWave(1.0f, 1.0f).empty());
}

}  // namespace
}  // namespace SquadAI::testing
