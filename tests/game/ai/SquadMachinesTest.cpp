// The eleven behaviour machines and the configurations that load them: each machine's states
// and table, the labels and log lines, the random and distance-dependent arguments, the patrol
// draw, and the rows whose order or timing decides what an enemy does.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/ai/AIBlackboard.h"
#include "game/ai/AIStates.h"
#include "game/ai/BlitzFlank.h"
#include "game/ai/CoverFollow.h"
#include "game/ai/CoverTrail.h"
#include "game/ai/DefensiveAttack.h"
#include "game/ai/DeffensiveAssault.h"
#include "game/ai/FlankAssault.h"
#include "game/ai/LookAroundAttack.h"
#include "game/ai/MachineArguments.h"
#include "game/ai/OffensiveAssault.h"
#include "game/ai/Patrol.h"
#include "game/ai/SimpleAttack.h"
#include "game/ai/SquadApproach.h"
#include "game/ai/SquadMachineConfigurations.h"
#include "game/player/Health.h"
#include "tests/game/ai/MachineFixture.h"

namespace SquadAI::testing {
namespace {

using C = AIConditions;
using EnemyType = AIStatemachineManager::EnemyType;

// A table with one state and, in the tests below, no rows beside it, so the hosting machine has no
// transition to take until a test installs a real one.
const std::vector<StateSpec> kIdle = {{"idle", 100000, false}};

// Shared ground for the machine tests: Host supplies a manager with its blackboards, Run puts a
// real machine on it, and Sees writes the perception fields by hand. Tests then call
// TransitionState, EvaluateTransitions or AdvanceState directly, so a single decision can be
// checked without letting frames change the inputs.
class SquadMachinesTest : public MachineTest {
 protected:
  // playerSpotTime is static, so it outlives the world of a single test. Clearing it on the way in
  // and on the way out keeps a sighting in one test from changing the decisions of the next.
  SquadMachinesTest() { AIBlackboard::playerSpotTime = 0.0; }
  ~SquadMachinesTest() override { AIBlackboard::playerSpotTime = 0.0; }

  // An enemy whose manager has its blackboards, far from the player with its back to him,
  // running an idle test machine; the real machines are built or installed on it by the tests.
  AIStatemachineManager& Host() {
    AIStatemachineManager& manager = Enemy({"idle", kIdle, {}});
    manager.transform().SetPositionAndRotation(engine::Vec3(0.0f, 0.0f, -60.0f),
                                               engine::LookRotation(-engine::kForward));
    return manager;
  }
  // Installs `machine` on the manager with the squad's configurations (as content does).
  template <typename M>
  M& Run(AIStatemachineManager& manager) {
    manager.configurations = &SquadMachineConfigurations::Instance();
    auto machine = std::make_unique<M>();
    // The reference is taken before the move, because the pointer is empty afterwards. The machine
    // itself stays where it is on the heap, so the reference holds for as long as the manager
    // keeps this machine.
    M& running = *machine;
    manager.Install(std::move(machine));
    return running;
  }
  // The player in sight, at `distance`.
  static void Sees(AIBlackboard& board, float distance) {
    // The sight ray and perception's verdict are separate facts, and sight needs both here. The
    // squad leader test later clears the ray alone, and its CanSeePlayer row stops winning
    // although the verdict still stands.
    board.lineOfSight = true;
    board.SetCanSeePlayer(true);
    board.distanceToPlayer = distance;
  }
};

// Puts all four fields of a row into one string, so a failed comparison prints something readable.
// R(C::LostPlayer, 5, 0, true) becomes "not ", the condition's name and " 5->0".
std::string Row(const AITransition& row) {
  return std::string(row.inverse ? "not " : "") + std::string(AIConditionName(row.condition)) + " " +
         std::to_string(row.currentState) + "->" + std::to_string(row.jumpIndex);
}
// Keeps the order of the rows, so comparing two results checks their priority as well as their
// contents.
std::vector<std::string> Rows(const std::vector<AITransition>& rows) {
  std::vector<std::string> out;
  for (const AITransition& row : rows) out.push_back(Row(row));
  return out;
}
// Takes `inverse` last, although it is the second field of the row, so that the common case can
// leave it out.
AITransition R(C condition, int from, int to, bool inverse = false) { return {condition, inverse, from, to}; }

// Initialises each machine without installing it and compares its table with a literal copy. The
// order of the rows is part of the expectation: when two rows for the current state hold at once,
// the earlier one wins, as the squad leader test below shows.
TEST_F(SquadMachinesTest, EachMachineBuildsItsStatesAndItsTableInPriorityOrder) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<AIStatemachine>()> make;
    std::size_t states;
    std::vector<AITransition> rows;
  };
  // A row may jump to the panic state instead of to an index into the states; in these tables only
  // the last row of BlitzFlank does.
  const int kPanic = AITransition::kPanic;
  const std::vector<Case> cases = {
      {"FlankAssault",
       [] { return std::make_unique<FlankAssault>(); },
       7,
       {R(C::CanSeePlayer, 1, 3), R(C::CanSeePlayer, 2, 3), R(C::GoodShoot, 3, 4), R(C::IsRedundant, 4, 5),
        R(C::LostPlayer, 5, 0, true), R(C::LostPlayer, 6, 0), R(C::IsCloseToPlayer, 1, 3), R(C::IsCloseToPlayer, 2, 3),
        R(C::CanSeePlayer, 4, 5, true)}},
      {"DeffensiveAssault",
       [] { return std::make_unique<DeffensiveAssault>(); },
       5,
       {R(C::GoodShoot, 0, 2), R(C::IsRedundant, 0, 1), R(C::IsRedundant, 2, 3), R(C::LostPlayer, 2, 0),
        R(C::IsRedundant, 4, 0), R(C::LostPlayer, 4, 0), R(C::GoodShoot, 1, 2)}},
      {"OffensiveAssault",
       [] { return std::make_unique<OffensiveAssault>(); },
       4,
       {R(C::GoodShoot, 0, 3), R(C::LostPlayer, 3, 0), R(C::IsRedundant, 0, 2), R(C::IsRedundant, 3, 0)}},
      {"SimpleAttack",
       [] { return std::make_unique<SimpleAttack>(); },
       3,
       {R(C::GoodShoot, 0, 2), R(C::IsRedundant, 0, 1), R(C::IsRedundant, 2, 0), R(C::LostPlayer, 2, 0)}},
      {"BlitzFlank",
       [] { return std::make_unique<BlitzFlank>(); },
       5,
       {R(C::CanSeePlayer, 1, 4), R(C::CanSeePlayer, 2, 4), R(C::CanSeePlayer, 3, 4), R(C::LostPlayer, 4, kPanic)}},
      {"Patrol",
       [] { return std::make_unique<Patrol>(); },
       6,
       {R(C::CanSeePlayer, 1, 5), R(C::CanSeePlayer, 2, 5), R(C::CanSeePlayer, 3, 5), R(C::CanSeePlayer, 4, 5),
        R(C::LostPlayer, 5, 1)}},
      {"LookAroundAttack",
       [] { return std::make_unique<LookAroundAttack>(); },
       4,
       {R(C::CanSeePlayer, 0, 1), R(C::Healthy, 1, 2, true), R(C::LostPlayer, 1, 3)}},
      {"SquadApproach",
       [] { return std::make_unique<SquadApproach>(); },
       3,
       {R(C::CanSeePlayer, 0, 2), R(C::InDanger, 0, 1)}},
      {"DefensiveAttack",
       [] { return std::make_unique<DefensiveAttack>(); },
       3,
       {R(C::Healthy, 0, 1, true), R(C::LostPlayer, 0, 2)}},
      {"CoverFollow",
       [] { return std::make_unique<CoverFollow>(); },
       3,
       {R(C::CanSeePlayer, 0, 2), R(C::InDanger, 0, 2), R(C::HasLeader, 0, 2, true)}},
      {"CoverTrail",
       [] { return std::make_unique<CoverTrail>(); },
       3,
       {R(C::CanSeePlayer, 0, 2), R(C::InDanger, 0, 2), R(C::HasLeader, 0, 2, true)}},
  };
  AIStatemachineManager& manager = Host();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<AIStatemachine> machine = c.make();
    machine->Init(manager);
    EXPECT_EQ(machine->manager, &manager);
    EXPECT_EQ(machine->blackboardReference, manager.Blackboard());
    ASSERT_EQ(machine->states.size(), c.states);
    for (std::size_t i = 0; i < machine->states.size(); ++i) EXPECT_TRUE(machine->states[i].valid()) << "state " << i;
    EXPECT_EQ(Rows(machine->transitions), Rows(c.rows));
    // Every build makes fresh routines, as many as before.
    machine->ConfigureStates();
    // A rebuild has to replace the routines rather than add to them: appending would leave
    // FlankAssault with 14 states instead of 7, and the indices in its rows would still point at
    // the old routines.
    EXPECT_EQ(machine->states.size(), c.states);
  }
}

// Which behaviour sits in each state, told by the label it writes when it starts ("-": one of
// the behaviours that write none: CalculatePatrolPath, LookAround, FollowLeader, TrailLeader,
// StandardAttack, ApproachAttack). Every travelling state has somewhere to go.
TEST_F(SquadMachinesTest, EachStateRunsTheBehaviourItsTableNames) {
  const char* kGoto = "GOTO";
  const char* kPlace = "Going to a place";
  const char* kShoot = "STAND AND SHOOT";
  const char* kCover = "COVER";
  const char* kFlank = "Calculating Flank";
  struct Case {
    const char* name;
    std::function<std::unique_ptr<AIStatemachine>()> make;
    std::vector<std::string> labels;
  };
  const std::vector<Case> cases = {
      {"FlankAssault",
       [] { return std::make_unique<FlankAssault>(); },
       {kFlank, kPlace, kPlace, kGoto, kShoot, kCover, kShoot}},
      {"DeffensiveAssault",
       [] { return std::make_unique<DeffensiveAssault>(); },
       {kGoto, kCover, kShoot, kCover, kShoot}},
      {"OffensiveAssault", [] { return std::make_unique<OffensiveAssault>(); }, {kGoto, kCover, kCover, kShoot}},
      {"SimpleAttack", [] { return std::make_unique<SimpleAttack>(); }, {kGoto, kCover, kShoot}},
      {"BlitzFlank", [] { return std::make_unique<BlitzFlank>(); }, {kFlank, kPlace, kPlace, kGoto, ""}},
      {"Patrol", [] { return std::make_unique<Patrol>(); }, {"", kPlace, kPlace, kPlace, kPlace, kShoot}},
      {"LookAroundAttack", [] { return std::make_unique<LookAroundAttack>(); }, {"", kShoot, kCover, ""}},
      {"SquadApproach", [] { return std::make_unique<SquadApproach>(); }, {kGoto, kCover, ""}},
      {"DefensiveAttack", [] { return std::make_unique<DefensiveAttack>(); }, {kShoot, kCover, ""}},
      {"CoverFollow", [] { return std::make_unique<CoverFollow>(); }, {"", kCover, ""}},
      {"CoverTrail", [] { return std::make_unique<CoverTrail>(); }, {"", kCover, ""}},
  };
  AIStatemachineManager& manager = Host();
  manager.configurations = &SquadMachineConfigurations::Instance();
  AIBlackboard& board = Board(manager);
  // The destinations must exist and lie well away from the enemy at (0, 0, -60), or a travelling
  // state could end as soon as it starts. The two points are about 42 units off, and the four
  // route slots below, at x = 10 to 40, between about 41 and 57.
  board.SetBestCover(&Cover(engine::Vec3(30.0f, 0.0f, -90.0f), true));
  board.SetBestAntiCover(&Cover(engine::Vec3(-30.0f, 0.0f, -90.0f), true));
  for (std::size_t slot = 0; slot < 4; ++slot)
    board.positionBuffer[slot] = engine::Vec3(10.0f * static_cast<float>(slot + 1), 0.0f, -100.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<AIStatemachine> made = c.make();
    AIStatemachine& machine = *made;
    manager.Install(std::move(made));
    ASSERT_EQ(machine.states.size(), c.labels.size());
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
      // The marker also proves that a transition clears the old label: where the table expects an
      // empty string, a leftover "-" or the label of the previous state would fail the comparison.
      manager.state = "-";  // a state without a label of its own shows none
      // Enters each state by its index without consulting the rows, so states that need a special
      // situation to be reached are covered as well.
      machine.TransitionState(static_cast<int>(i));
      EXPECT_EQ(manager.state, c.labels[i]) << "state " << i;
      // A behaviour that finished at once would have moved the machine on, so an unchanged index
      // shows that it is still running.
      EXPECT_EQ(machine.currentState, static_cast<int>(i)) << "state " << i << " does not end at once";
    }
  }
}

// The bare object carries a manager but no blackboard. Init must cope with that: it leaves the
// states empty, while the transition table, which needs no blackboard, still receives its nine
// rows.
TEST_F(SquadMachinesTest, WithoutTheBlackboardsAMachineBuildsNoStates) {
  engine::GameObject& body = world.CreateObject("lone");
  auto& manager = body.AddComponent<AIStatemachineManager>();
  FlankAssault machine;
  machine.Init(manager);
  EXPECT_TRUE(machine.states.empty());
  EXPECT_EQ(machine.transitions.size(), 9u);
}

// Attack is the one configuration tried with several enemy types, since there the type picks the
// machine. The cast value 17 expects the same machine and label as Flanker, which fixes the
// fallback for a type without a case of its own.
TEST_F(SquadMachinesTest, EachConfigurationBuildsItsMachineAndSetsItsLabel) {
  struct Case {
    MachineConfiguration which;
    EnemyType type;
    // A reference is enough here, because type_info objects live until the program ends.
    const std::type_info& machine;
    const char* label;
  };
  const std::vector<Case> cases = {
      {MachineConfiguration::Attack, EnemyType::Simple, typeid(SimpleAttack), "simple "},
      {MachineConfiguration::Attack, EnemyType::Pusher, typeid(OffensiveAssault), "pusher "},
      {MachineConfiguration::Attack, EnemyType::Defender, typeid(DeffensiveAssault), "passive "},
      {MachineConfiguration::Attack, EnemyType::Flanker, typeid(FlankAssault), "flank "},
      {MachineConfiguration::Attack, static_cast<EnemyType>(17), typeid(FlankAssault), "flank "},
      {MachineConfiguration::BlitzFlank, EnemyType::Simple, typeid(BlitzFlank), "Flank "},
      {MachineConfiguration::FrontCover, EnemyType::Simple, typeid(CoverFollow), "cover front"},
      {MachineConfiguration::BackCover, EnemyType::Simple, typeid(CoverTrail), "cover back"},
      {MachineConfiguration::CautiousAttack, EnemyType::Defender, typeid(DefensiveAttack), "catious attack "},
      {MachineConfiguration::SquadLeader, EnemyType::Pusher, typeid(SquadApproach), "lead "},
  };
  AIStatemachineManager& manager = Host();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    manager.AIType = c.type;
    // Without this, a label left by the previous case could hide a missing one: the Flanker case
    // and the one after it both expect "flank ".
    manager.statemachine.clear();
    std::unique_ptr<AIStatemachine> machine = SquadMachineConfigurations::Instance().Build(c.which, manager);
    ASSERT_TRUE(machine);
    // typeid on a reference to a polymorphic object gives its dynamic type, which is what tells
    // the machines apart behind the common base pointer.
    AIStatemachine& built = *machine;
    EXPECT_EQ(typeid(built), c.machine);
    EXPECT_EQ(manager.statemachine, c.label);
    EXPECT_EQ(machine->manager, nullptr) << "built, not initialised";
  }
}

TEST_F(SquadMachinesTest, TheFollowerConfigurationsFollowTheBlackboardsSquadLeader) {
  for (StateMachines which : {StateMachines::FrontCover, StateMachines::BackCover}) {
    SCOPED_TRACE(static_cast<int>(which));
    AIStatemachineManager& manager = Host();
    manager.configurations = &SquadMachineConfigurations::Instance();
    engine::GameObject& leader = world.CreateObject("leader");
    leader.transform().SetPosition(engine::Vec3(0.0f, 0.0f, -70.0f));
    // The leader has to be on the blackboard before the load, because loading is what copies it
    // into targetBuffer[0] and sets hasLeader.
    Board(manager).squadLeader = &leader.transform();
    manager.LoadNewSM(which);
    EXPECT_TRUE(manager.hasLeader);
    EXPECT_EQ(Board(manager).targetBuffer[0].get(), &leader.transform());
    EXPECT_EQ(manager.currentState, 0);
    EXPECT_EQ(manager.statemachine, which == StateMachines::FrontCover ? "cover front" : "cover back");
    // The leader dies: the follower machine is replaced on the next frame.
    world.Destroy(&leader);
    // With the leader gone, hasLeader turns false and the inverted HasLeader row of both follower
    // tables, 0->2, takes the machine out of following.
    Frames(2);
    EXPECT_FALSE(manager.hasLeader);
    // rfind with position 0 can match only at the start, so this is a prefix test: "cover front"
    // and "cover back" give 0, and a label that starts otherwise gives npos.
    EXPECT_NE(manager.statemachine.rfind("cover", 0), 0u) << manager.statemachine;
    world.Destroy(&manager.gameObject());
    Frame();
  }
}

TEST_F(SquadMachinesTest, ThePatrolConfigurationIsALookoutSixTimesInTenAndAPatrolFourTimes) {
  AIStatemachineManager& manager = Host();
  constexpr std::uint64_t kSeed = 2027;
  constexpr int kDraws = 2000;
  // The replay below starts from the same seed and stays in step only if Build takes exactly one
  // number from the global generator. A second draw in Build or in a machine's constructor would
  // shift the sequence and upset the expected count.
  engine::GlobalRandom().Seed(kSeed);
  int lookouts = 0;
  int patrols = 0;
  for (int i = 0; i < kDraws; ++i) {
    std::unique_ptr<AIStatemachine> machine =
        SquadMachineConfigurations::Instance().Build(MachineConfiguration::Patrol, manager);
    ASSERT_TRUE(machine);
    EXPECT_EQ(manager.statemachine, "patrol");
    AIStatemachine& built = *machine;
    if (typeid(built) == typeid(LookAroundAttack)) ++lookouts;
    else if (typeid(built) == typeid(Patrol)) ++patrols;
  }
  // One draw of 0..9 per build decides: below 6 the lookout.
  engine::Random replay(kSeed);
  int expectedLookouts = 0;
  for (int i = 0; i < kDraws; ++i) expectedLookouts += replay.Range(0, 10) < 6;
  EXPECT_EQ(lookouts, expectedLookouts);
  EXPECT_EQ(lookouts + patrols, kDraws);
  // The exact count above follows whatever the generator gives; this line checks the share itself.
  // The tolerance of 0.04 allows 80 draws either way, so 1120 to 1280 lookouts out of 2000.
  EXPECT_NEAR(static_cast<double>(lookouts) / kDraws, 0.6, 0.04);
}

TEST_F(SquadMachinesTest, APusherRunsOffensiveAssaultFromItsFirstFrame) {
  // Nothing is installed or loaded here: the type and the configurations are set before the first
  // frame, and the manager picks its machine from them during that frame.
  AIStatemachineManager& manager = Enemy({"unused", kIdle, {}}, false);
  manager.configurations = &SquadMachineConfigurations::Instance();
  manager.AIType = EnemyType::Pusher;
  Frame();
  ASSERT_NE(manager.currentStatemachine(), nullptr);
  AIStatemachine& running = *manager.currentStatemachine();
  EXPECT_EQ(typeid(running), typeid(OffensiveAssault));
  EXPECT_EQ(manager.statemachine, "pusher ");
  EXPECT_EQ(manager.currentState, 0);
}

TEST_F(SquadMachinesTest, PatrolLookoutAndSquadLeaderWriteTheirLogLines) {
  AIStatemachineManager& manager = Host();
  {
    engine::LogCapture capture;
    Run<Patrol>(manager);
    ASSERT_GE(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "PATROL");
    EXPECT_EQ(capture.lines()[1], "Configure PATROL");
    // Entering a state configures the states again, which is why the "Configure" line appears a
    // second time.
    manager.currentStatemachine()->TransitionState(5);
    EXPECT_EQ(capture.Count("Configure PATROL"), 2);
    EXPECT_EQ(capture.Count("PATROL"), 3);  // "PATROL" once, in both of the "Configure" lines too
  }
  {
    engine::LogCapture capture;
    AIStatemachine& lookout = Run<LookAroundAttack>(manager);
    EXPECT_TRUE(capture.Contains("Current: 0"));
    lookout.TransitionState(2);  // built while still in state 0
    // States are built before the index changes, so the line names the state being left: going
    // from 2 to 3 logs "Current: 2".
    lookout.TransitionState(3);
    EXPECT_TRUE(capture.Contains("Current: 2"));
  }
  {
    engine::LogCapture capture;
    Run<SquadApproach>(manager);
    EXPECT_EQ(capture.Count("SQUAD APPROACHING"), 1);
  }
}

// The attack range itself counts as within: at a range of 20, a distance of 20.5 gives speed 8 and
// exactly 20 gives 4.
TEST_F(SquadMachinesTest, TheApproachSpeedIsEightBeyondTheAttackRangeAndFourWithinIt) {
  struct Case {
    float distance;
    float speed;
  };
  AIBlackboard board;
  board.closeAttackRange = 20.0f;
  for (const Case& c : std::vector<Case>{{35.0f, 8.0f}, {20.5f, 8.0f}, {20.0f, 4.0f}, {3.0f, 4.0f}}) {
    board.distanceToPlayer = c.distance;
    EXPECT_EQ(ApproachSpeed(board), c.speed) << c.distance;
  }
  engine::GlobalRandom().Seed(5);
  std::vector<int> seen(6, 0);
  for (int i = 0; i < 400; ++i) {
    const float hold = RandomHoldSeconds();
    ASSERT_GE(hold, 1.0f);
    ASSERT_LE(hold, 4.0f);
    // The cast drops any fraction, so equality means the hold is a whole number of seconds.
    // Together with the bounds asserted above, it also keeps the index into `seen` between 1 and
    // 4.
    ASSERT_EQ(hold, static_cast<float>(static_cast<int>(hold)));
    ++seen[static_cast<int>(hold)];
  }
  // Both ends must be reachable. A draw whose upper bound is exclusive would never give 4 if it
  // were written with 4 as its limit.
  for (int h = 1; h <= 4; ++h) EXPECT_GT(seen[h], 0) << h;
}

// The limit lies between 13 and 13.5 units: at 13 the IsCloseToPlayer row takes state 1 to state
// 3, and at 13.5 the flanker stays on its leg.
TEST_F(SquadMachinesTest, AFlankerOnItsFirstWaypointCloseToThePlayerWalksAtHim) {
  struct Case {
    float distance;
    int expect;
  };
  for (const Case& c : std::vector<Case>{{13.0f, 3}, {13.5f, 1}, {20.0f, 1}}) {
    SCOPED_TRACE(c.distance);
    AIStatemachineManager& manager = Host();
    AIStatemachine& flank = Run<FlankAssault>(manager);
    AIBlackboard& board = Board(manager);
    board.positionBuffer[0] = engine::Vec3(0.0f, 0.0f, -100.0f);  // a route, so the first leg is walked
    flank.TransitionState(1);
    // The CanSeePlayer row also leads from 1 to 3 and stands earlier in the table, so sight must
    // be off for the result to depend on distance alone.
    board.lineOfSight = false;
    board.distanceToPlayer = c.distance;
    flank.EvaluateTransitions();
    EXPECT_EQ(flank.currentState, c.expect);
    world.Destroy(&manager.gameObject());
    Frame();
  }
}

TEST_F(SquadMachinesTest, ASquadLeaderInDangerWithThePlayerInSightAttacksRatherThanTakingCover) {
  AIStatemachineManager& manager = Host();
  AIStatemachine& lead = Run<SquadApproach>(manager);
  AIBlackboard& board = Board(manager);
  Sees(board, 100.0f);  // seen beyond the attack range: in danger
  // Row 1 is the InDanger row. Asserting that it holds shows that both rows apply, so the outcome
  // below comes from their order and not from the absence of danger.
  ASSERT_TRUE(AIStates::CheckBoleanCondition(lead.transitions[1], board, *manager.Components()));
  lead.EvaluateTransitions();
  EXPECT_EQ(lead.currentState, 2);
  // In danger without the sight ray (perception's verdict lags it), cover wins.
  lead.TransitionState(0);
  board.lineOfSight = false;
  lead.EvaluateTransitions();
  EXPECT_EQ(lead.currentState, 1);
}

// Follows the whole detour: state 4 loses the player and jumps to panic, the end of panic leads to
// state 0, and the end of state 0 leads to the first leg in state 1.
TEST_F(SquadMachinesTest, ABlitzFlankThatLosesThePlayerSearchesTwiceBeforeWalkingTheNewRoute) {
  AIStatemachineManager& manager = Host();
  AIStatemachine& blitz = Run<BlitzFlank>(manager);
  blitz.TransitionState(4);
  // The fresh blackboard already counts the player as lost, which is the condition the 4->panic
  // row waits for.
  ASSERT_TRUE(Board(manager).LostPlayer());
  engine::LogCapture capture;
  blitz.EvaluateTransitions();
  EXPECT_TRUE(capture.Contains("PANIC"));
  EXPECT_EQ(blitz.currentState, AITransition::kPanic);
  EXPECT_EQ(manager.StateChanges().Latest().cause, StateChangeCause::Panic);
  blitz.EvaluateTransitions();  // no row belongs to the panic state
  EXPECT_EQ(blitz.currentState, AITransition::kPanic);
  blitz.AdvanceState();  // the first search ends: state 0 searches again
  EXPECT_EQ(blitz.currentState, 0);
  EXPECT_EQ(manager.StateChanges().Latest().fromState, AITransition::kPanic);
  Board(manager).positionBuffer[0] = engine::Vec3(0.0f, 0.0f, -100.0f);  // the route the second search found
  blitz.AdvanceState();
  EXPECT_EQ(blitz.currentState, 1);
}

TEST_F(SquadMachinesTest, ACautiousEnemyAtFullHealthWithThePlayerInViewKeepsShooting) {
  AIStatemachineManager& manager = Host();
  auto& health = manager.gameObject().AddComponent<Health>();
  // The Healthy condition reads the health through the components, so the new component has to be
  // registered there before the machine is evaluated.
  manager.Components()->aiHealth = &health;
  AIStatemachine& cautious = Run<DefensiveAttack>(manager);
  AIBlackboard& board = Board(manager);
  // No frame runs inside the loop, so the inputs are the same each time and one stray switch in
  // 600 evaluations fails the test.
  for (int i = 0; i < 600; ++i) {
    Sees(board, 10.0f);
    cautious.EvaluateTransitions();
    ASSERT_EQ(cautious.currentState, 0) << "evaluation " << i;
  }
  // Only the health changes, and the player is still in view, so the move to state 1 can come only
  // from the inverted Healthy row; losing the player would lead to state 2.
  health.currentHealth = 40.0f;
  cautious.EvaluateTransitions();
  EXPECT_EQ(cautious.currentState, 1);
}

}  // namespace
}  // namespace SquadAI::testing
