/*
 * Tries out the state arena itself, so that a failing state test can be blamed on the state and
 * not on the fixture. One test runs a small walking routine on a spawned enemy and follows its
 * body frame by frame; the other raises an advance by hand and looks at the counter.
 */
#include "tests/game/ai/StateFixture.h"

namespace SquadAI::testing {
namespace {

// Walks the path to `target` every frame, as the travelling states do.
engine::Routine WalkTo(ComponentBlackboard& components, engine::Vec3 target, float speed) {
  components.navigation->SetDestination(target);
  components.locomotion->SetSpeed(speed);
  components.locomotion->SetLookWhereMoving(true);
  for (;;) {
    components.Navigate();
    co_await engine::NextFrame{};
  }
}

class StateFixtureTest : public StateTest {};

TEST_F(StateFixtureTest, AnEnemyWalksTheNavigationPathThroughTheGapAtItsSpeed) {
  SpawnEnemy({-3.0f, 0.0f, -5.0f});
  const engine::Vec3 target{-3.0f, 0.0f, 5.0f};
  Run(WalkTo(Components(), target, 4.0f));
  bool crossedWall = false;
  engine::Vec3 last = EnemyPosition();
  const bool arrived = FramesUntil(
      [&] {
        const engine::Vec3 now = EnemyPosition();
        if (engine::testing::CrossesWall(last, now)) crossedWall = true;
        // The step since the previous frame may not exceed one frame's travel at speed 4, with
        // 1e-4 for float rounding, so a jump to the target fails too.
        EXPECT_LE(glm::length(now - last), 4.0f * kFrame + 1e-4f);
        last = now;
        return FlatDistanceTo(target) < 0.5f;
      },
      60 * 10);
  EXPECT_TRUE(arrived);
  EXPECT_FALSE(crossedWall) << "the path leads through the gap";
}

TEST_F(StateFixtureTest, AdvancesAreCountedAndTheManagerRunsNoMachine) {
  AIStatemachineManager& m = SpawnEnemy({0.0f, 0.0f, -5.0f});
  EXPECT_EQ(m.currentStatemachine(), nullptr);
  Components().AdvanceState();
  EXPECT_EQ(advances, 1);
}

}  // namespace
}  // namespace SquadAI::testing
