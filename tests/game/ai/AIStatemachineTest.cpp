// The state machine engine: transition order, jumps against advances, the panic reset, the
// grenade interruption, machine replacement and the record of why an enemy is in its state.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/game/ai/MachineFixture.h"

namespace SquadAI::testing {
namespace {

using engine::Vec3;

// Each state would run for 1000 frames, far longer than these tests, so none ends by itself: a
// change can come only from a row, a direct request or a new machine.
const std::vector<StateSpec> kThreeWaiting = {{"A", 1000, true}, {"B", 1000, true}, {"C", 1000, true}};

// Enemy() returns after one frame, so each case sees one test of the table. The start is recorded
// as a change too, which is why the case where nothing fires still has a latest entry, with row
// -1.
TEST_F(MachineTest, TheFirstHoldingRowOfTheCurrentStateFiresAndLaterRowsWait) {
  struct Case {
    std::string what;
    std::vector<AITransition> rows;
    int expectState;
    // Counted over the whole table, not within the state's own rows: in {Always(1, 2), Always(0,
    // 1)} the row that fires for state 0 is row 1.
    int expectRow;
  };
  const std::vector<Case> cases = {
      {"two holding rows: the earlier wins", {Always(0, 1), Always(0, 2)}, 1, 0},
      {"a failing row lets the next one fire", {Never(0, 1), Always(0, 2)}, 2, 1},
      {"rows of other states are skipped", {Always(1, 2), Always(0, 1)}, 1, 1},
      {"a row of the state jumped to waits for the next frame", {Always(0, 1), Always(1, 2)}, 1, 0},
      {"nothing holds: the state stays", {Never(0, 1), Never(0, 2)}, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AIStatemachineManager& manager = Enemy({"test", kThreeWaiting, c.rows});
    // The start pass loaded the machine; this frame's update tests the table once.
    EXPECT_EQ(manager.currentState, c.expectState);
    const StateChange& latest = manager.StateChanges().Latest();
    EXPECT_EQ(latest.row, c.expectRow);
    if (c.expectRow >= 0) {
      EXPECT_EQ(latest.cause, StateChangeCause::Jump);
      EXPECT_EQ(latest.toState, c.expectState);
    } else {
      EXPECT_EQ(latest.cause, StateChangeCause::Start);
    }
    world.Destroy(&manager.gameObject());
    Frame();
  }
}

// In the log the number after # is 1 for a machine's first start and goes up by one with each
// later start, whichever state it is. A state cut off by a jump writes no "end" line.
TEST_F(MachineTest, JumpsAndAdvancesRebuildEveryStateAndStartTheTarget) {
  struct Case {
    std::string what;
    std::vector<StateSpec> states;
    std::vector<AITransition> rows;
    int frames;  // frames run after the first one
    int expectState;
    StateLog expectLog;
  };
  // The self-jumping row gives four starts: one at the load, one in the frame Enemy() runs and one
  // in each of 2 further frames. With index 7 and two states, B at index 1 is the nearest to run
  // while the stored index stays 7; advancing from there goes past the end and so to 0.
  const std::vector<Case> cases = {
      {"a finished state advances to the next",
       {{"A", 1, true}, {"B", 1000, true}},
       {},
       1,
       1,
       {"start A#1", "end A", "start B#2"}},
      {"the last state wraps around to state 0",
       {{"A", 1, true}, {"B", 1, true}, {"C", 1, true}},
       {},
       3,
       0,
       {"start A#1", "end A", "start B#2", "end B", "start C#3", "end C", "start A#4"}},
      {"a state that returns without advancing stays with no routine",
       {{"A", 1, false}, {"B", 1000, true}},
       {},
       5,
       0,
       {"start A#1", "end A"}},
      {"a row jumping to its own state restarts it every frame",
       {{"A", 1000, true}, {"B", 1000, true}},
       {Always(0, 0)},
       2,
       0,
       {"start A#1", "start A#2", "start A#3", "start A#4"}},
      {"a jump out of range runs the nearest state and keeps the index",
       {{"A", 1000, true}, {"B", 1, true}},
       {Always(0, 7)},
       0,
       7,
       {"start A#1", "start B#2"}},
      {"an out-of-range state advances to 0",
       {{"A", 1000, true}, {"B", 1, true}},
       {Always(0, 7)},
       1,
       0,
       {"start A#1", "start B#2", "end B", "start A#3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    AIStatemachineManager& manager = Enemy({"test", c.states, c.rows});
    Frames(c.frames);
    EXPECT_EQ(Machine(manager).currentState, c.expectState);
    EXPECT_EQ(log, c.expectLog);
    world.Destroy(&manager.gameObject());
    Frame();
  }
}

TEST_F(MachineTest, AJumpStopsEveryRoutineOnTheManager) {
  AIStatemachineManager& manager = Enemy({"test", kThreeWaiting, {}});
  int ticks = 0;
  // The counter is a parameter because a coroutine keeps its parameters in its own frame, while a
  // capture would stay in the lambda object and be lost with it.
  auto counting = [](int* count) -> engine::Routine {
    for (;;) {
      ++*count;
      co_await engine::NextFrame{};
    }
  };
  manager.StartRoutine(counting(&ticks));  // a background search of the running state
  Frames(3);
  // If the routine were still running, the three frames after the jump would raise the count; an
  // equal count shows that TransitionState stopped it.
  const int before = ticks;
  Machine(manager).TransitionState(2);
  Frames(3);
  EXPECT_EQ(ticks, before);
  EXPECT_EQ(log.back(), "start C#2");
  EXPECT_EQ(manager.StateChanges().Latest().cause, StateChangeCause::Direct);
}

// State 0 runs under two indices. The reset starts A while the index is -1, the end of A advances
// -1 to 0 and starts A again, and the next end advances 0 to 1.
TEST_F(MachineTest, AfterThePanicResetStateZeroRunsTwiceBeforeStateOne) {
  engine::LogCapture capture;
  const AITransition panicWhileLed{AIConditions::HasLeader, false, 0, AITransition::kPanic};
  // The false keeps Enemy() from running its usual frame, so the leader is on the blackboard
  // before the table is first tested.
  AIStatemachineManager& manager = Enemy({"test", {{"A", 2, true}, {"B", 1000, true}}, {panicWhileLed}}, false);
  engine::GameObject& leader = world.CreateObject("leader");
  Board(manager).squadLeader = &leader.transform();
  Frame();
  EXPECT_EQ(capture.Count("PANIC"), 1);
  EXPECT_EQ(manager.currentState, -1);
  world.Destroy(&leader);  // the row no longer holds once state 0 is current again
  Frames(5);
  EXPECT_EQ(capture.Count("PANIC"), 1) << "no row applies while the state is -1";
  EXPECT_EQ(log, (StateLog{"start A#1", "start A#2", "end A", "start A#3", "end A", "start B#4"}));
  EXPECT_EQ(manager.currentState, 1);
  const StateChangeLog& changes = manager.StateChanges();
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[1].cause, StateChangeCause::Panic);
  EXPECT_EQ(changes[1].toState, -1);
  EXPECT_EQ(changes[2].cause, StateChangeCause::Advance);
  EXPECT_EQ(changes[2].toState, 0);
  EXPECT_EQ(changes[3].toState, 1);
}

// Both rows hold from the first frame, so staying in state 0 comes from the interruption alone.
// The first frame after it fires the earlier row as usual.
TEST_F(MachineTest, NoRowFiresDuringAGrenadeThrow) {
  locomotion.interrupt = true;
  AIStatemachineManager& manager = Enemy({"test", kThreeWaiting, {Always(0, 1), Always(0, 2)}});
  Frames(3);
  EXPECT_EQ(manager.currentState, 0);
  locomotion.interrupt = false;
  Frame();
  EXPECT_EQ(manager.currentState, 1);
}

// The cases share one manager, so each request replaces the machine the case before it loaded. The
// Attack plan is the one given to Enemy(), which is why its first state is A and not X.
TEST_F(MachineTest, LoadNewSMStopsTheRunningMachineAndLoadsTheNamedOne) {
  struct Case {
    StateMachines selected;
    MachineConfiguration expect;
  };
  const std::vector<Case> cases = {
      {StateMachines::BlitzFlank, MachineConfiguration::BlitzFlank},
      {StateMachines::DefensiveAttack, MachineConfiguration::Attack},
      {StateMachines::GotoAndAttack, MachineConfiguration::Attack},
      {StateMachines::Patrol, MachineConfiguration::Patrol},
      {StateMachines::SquadApproach, MachineConfiguration::SquadLeader},
      {StateMachines::FrontCover, MachineConfiguration::FrontCover},
      {StateMachines::BackCover, MachineConfiguration::BackCover},
      {StateMachines::CautiousApproach, MachineConfiguration::CautiousAttack},
  };
  for (MachineConfiguration kind :
       {MachineConfiguration::BlitzFlank, MachineConfiguration::Patrol, MachineConfiguration::SquadLeader,
        MachineConfiguration::FrontCover, MachineConfiguration::BackCover, MachineConfiguration::CautiousAttack})
    configurations.plans[kind] = {"other " + std::to_string(static_cast<int>(kind)), {{"X", 1000, true}}, {}};
  AIStatemachineManager& manager = Enemy({"attack", {{"A", 2, true}, {"B", 1000, true}}, {}});
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.selected));
    log.clear();
    configurations.built.clear();
    const AIStatemachine* old = manager.currentStatemachine();
    manager.LoadNewSM(c.selected);
    Frames(3);
    ASSERT_EQ(configurations.built, std::vector<MachineConfiguration>{c.expect});
    EXPECT_NE(manager.currentStatemachine(), old);
    const std::string first = c.expect == MachineConfiguration::Attack ? "A" : "X";
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "start " + first + "#1") << "only the new machine's states run";
    EXPECT_EQ(std::count(log.begin(), log.end(), "end X"), 0);
    EXPECT_EQ(manager.statemachine, configurations.plans[c.expect].label);
    // The comparison allows for a record that keeps 23 characters of the label; the labels used
    // here are shorter, so substr leaves them whole.
    EXPECT_EQ(manager.StateChanges().Latest().machineLabel(), manager.statemachine.substr(0, 23));
  }
}

// No frame runs between the calls and their checks: both calls replace the machine and start its
// first state before they return.
TEST_F(MachineTest, ReEvaluateAttackAndFallOutOfStateReplaceTheMachine) {
  configurations.plans[MachineConfiguration::Patrol] = {"patrol", {{"P", 1000, true}}, {}};
  AIStatemachineManager& manager = Enemy({"attack", kThreeWaiting, {}});
  manager.FallOutOfState();
  EXPECT_EQ(manager.statemachine, "patrol");
  EXPECT_EQ(log.back(), "start P#1");
  configurations.built.clear();
  manager.ReEvaluateAttack(AIStatemachineManager::EnemyType::Pusher);
  EXPECT_EQ(manager.AIType, AIStatemachineManager::EnemyType::Pusher);
  EXPECT_EQ(configurations.built, std::vector<MachineConfiguration>{MachineConfiguration::Attack});
  EXPECT_EQ(log.back(), "start A#1");
}

// The choice of machine is random at the larger distance, so one trial proves nothing: 40 trials
// at 30 must give both kinds, and 40 at 10 must give no flank. The fixed seed makes the counts
// repeat from run to run.
TEST_F(MachineTest, AFollowerWhoseLeaderIsGoneGetsAnAttackOrAFlankMachine) {
  configurations.plans[MachineConfiguration::BlitzFlank] = {"flank", {{"F", 1000, true}}, {}};
  struct Case {
    float playerDistance;
    bool expectFlankSometimes;
  };
  for (const Case& c : std::vector<Case>{{10.0f, false}, {30.0f, true}}) {
    SCOPED_TRACE(c.playerDistance);
    PlacePlayer(Vec3(0.0f, 0.0f, c.playerDistance));
    engine::GlobalRandom().Seed(7);
    int flanks = 0;
    int attacks = 0;
    for (int trial = 0; trial < 40; ++trial) {
      AIStatemachineManager& manager = Enemy({"follow", kThreeWaiting, {}});
      engine::GameObject& leader = world.CreateObject("leader");
      Board(manager).squadLeader = &leader.transform();
      manager.hasLeader = true;
      Frames(2);
      ASSERT_EQ(manager.statemachine, "follow") << "the leader is still there";
      // Drops the machine built by Enemy(), so the size check below counts only what the leader's
      // loss built. One build in two frames shows that the loss is handled once.
      configurations.built.clear();
      world.Destroy(&leader);
      Frames(2);
      EXPECT_FALSE(manager.hasLeader);
      ASSERT_EQ(configurations.built.size(), 1u);
      (configurations.built[0] == MachineConfiguration::BlitzFlank ? flanks : attacks)++;
      world.Destroy(&manager.gameObject());
      Frame();
    }
    EXPECT_EQ(flanks > 0, c.expectFlankSometimes);
    EXPECT_GT(attacks, 0);
  }
}

TEST_F(MachineTest, AStateThatReplacesItsOwnMachineFinishesItsStepSafely) {
  configurations.plans[MachineConfiguration::Patrol] = {"patrol", {{"P", 1000, true}}, {}};
  AIStatemachineManager& manager = Enemy({"attack", kThreeWaiting, {}});
  // No state has the index -2, and even the panic reset uses -1, so a 0 at the end proves that the
  // routine made its read.
  int seenAfterwards = -2;
  auto replacing = [](AIStatemachineManager* m, int* seen) -> engine::Routine {
    AIStatemachine* own = m->currentStatemachine();
    m->LoadNewSM(StateMachines::Patrol);
    *seen = own->currentState;  // the replaced machine is still alive for the rest of this step
    co_await engine::NextFrame{};
    *seen = 99;  // never reached: the routine was stopped
  };
  manager.StartRoutine(replacing(&manager, &seenAfterwards));
  Frames(2);
  EXPECT_EQ(seenAfterwards, 0);
  EXPECT_EQ(manager.statemachine, "patrol");
}

TEST_F(MachineTest, WithoutConfigurationsTheManagerRunsNoMachine) {
  engine::LogCapture capture;
  configurations.plans.clear();
  AIStatemachineManager& manager = Enemy({"attack", kThreeWaiting, {}});
  configurations.plans.clear();
  // Cleared only after Enemy() has set the manager up, so it is the later request that meets the
  // null pointer.
  manager.configurations = nullptr;
  manager.LoadNewSM(StateMachines::Patrol);
  Frame();
  EXPECT_TRUE(capture.Contains("no machine configurations"));
}

// The row's second value inverts it: it holds while the player is not seen, which is the enemy's
// case in its first frame.
TEST_F(MachineTest, TheStateChangeRingTellsWhyAnEnemyIsInItsState) {
  AIStatemachineManager& manager =
      Enemy({"simple ", kThreeWaiting, {AITransition{AIConditions::CanSeePlayer, true, 0, 1}}});
  const StateChange& why = manager.StateChanges().Latest();
  EXPECT_EQ(why.cause, StateChangeCause::Jump);
  EXPECT_EQ(why.condition, AIConditions::CanSeePlayer);
  EXPECT_TRUE(why.inverse);
  EXPECT_EQ(manager.WhyInState(), "jump 0 -> 1 on not CanSeePlayer (row 0) in simple ");
  EXPECT_EQ(why.frame, world.time().frameCount);

  // The targets run 0, 1, 2, 0 and so on up to i = 9, so the last request goes from 2 to 0. With
  // the start and the first jump that makes twelve changes, of which the ring keeps the newest
  // kCapacity.
  for (int i = 0; i < 10; ++i) Machine(manager).TransitionState(i % 3);
  const StateChangeLog& changes = manager.StateChanges();
  ASSERT_EQ(changes.size(), StateChangeLog::kCapacity);
  EXPECT_EQ(changes.Latest().toState, 9 % 3);
  // The oldest entry left is request i = 10 - kCapacity, so the capacity may be at most 10 here.
  // The literal text expected for changes[0] also needs (10 - kCapacity) % 3 to be 2.
  EXPECT_EQ(changes[0].toState, (10 - static_cast<int>(StateChangeLog::kCapacity)) % 3);
  EXPECT_EQ(changes.Latest().Describe(), "jump 2 -> 0 by request in simple ");
  EXPECT_EQ(changes[0].Describe(), "jump 1 -> 2 by request in simple ");
}

}  // namespace
}  // namespace SquadAI::testing
