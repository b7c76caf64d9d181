// The orders a wave gives the enemies it releases (squad leader and followers, patrol, cautious
// fight) and the patrol opening that ends on the alert or when its time is up.
#include <string>
#include <vector>

#include "game/ai/AIBlackboard.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/WaveOrders.h"
#include "tests/game/ai/MachineFixture.h"
#include "tests/game/ai/SquadFixture.h"

namespace SquadAI::testing {
namespace {

// ---- Orders given at release ----

class WaveOrdersTest : public SquadTest {
 protected:
  // Prepares the templates before any wave is released: the fixture's enemy gets a manager for its
  // orders to be written to, and the robot gets a controller alone.
  WaveOrdersTest() {
    // The template's manager builds no machines: these tests look at the orders only.
    machines = &enemyTemplate->AddComponent<AIStatemachineManager>();
    machines->configurations = nullptr;
    machines->controller = enemy;
    enemy->stateMachine = machines;
    robotTemplate = world.CreateDetachedObject("robot");
    robotTemplate->SetTag("Enemy");
    robot = &robotTemplate->AddComponent<AIController>();
  }
  // The released enemies' controllers, in spawn order.
  std::vector<AIController*> Released() const {
    // Destroyed members leave empty references in the squad list; they are skipped, so an index
    // here counts living enemies only.
    std::vector<AIController*> out;
    for (const auto& member : manager->AISquad)
      if (member) out.push_back(member.get());
    return out;
  }

  AIStatemachineManager* machines = nullptr;
  std::unique_ptr<engine::GameObject> robotTemplate;
  AIController* robot = nullptr;  // an enemy without a state machine, as the heavy robot
};

// Seven enemies come out, the robot second. With a squad size of 4, slot 0 leads and slots 2, 3
// and 4 take front, back and front cover; slots 5 and 6 find the squad full and get the plain
// attack. Had the robot used up a place, slot 4 would be outside the squad.
TEST_F(WaveOrdersTest, TheFirstOfASquadLeadsAndTheOthersFollowAtItsSideAndBehindInTurn) {
  auto& point = SpawnPoint({20, 0, 0});
  EnemyWave wave = Wave(6, {&point}, 0.1f);
  wave.mandatoryEnemies.insert(wave.mandatoryEnemies.begin() + 1, robot);  // takes no squad place
  wave.squadSize = 4;
  Spawner({wave});
  Seconds(2.0);
  const std::vector<AIController*> released = Released();
  ASSERT_EQ(released.size(), 7u);
  struct Expect {
    StateMachines opening;
    bool followsLeader;
  };
  const std::vector<Expect> expected = {
      {StateMachines::SquadApproach, false}, {StateMachines::GotoAndAttack, false},  // the robot's slot
      {StateMachines::FrontCover, true},     {StateMachines::BackCover, true},      {StateMachines::FrontCover, true},
      {StateMachines::GotoAndAttack, false}, {StateMachines::GotoAndAttack, false},
  };
  for (std::size_t i = 0; i < released.size(); ++i) {
    SCOPED_TRACE(i);
    // The robot has no manager to carry an order, so its row in the table only keeps the indexes
    // aligned and is not compared. It must be skipped before the assertion below, which would end
    // the test.
    if (i == 1) {
      EXPECT_FALSE(released[i]->stateMachine);
      continue;
    }
    ASSERT_TRUE(released[i]->stateMachine);
    EXPECT_EQ(released[i]->stateMachine->openingMachine, expected[i].opening);
    // Leaders are compared by transform address. The leader itself and the enemies outside the
    // squad must hold none.
    const engine::Transform* leader = released[i]->Blackboard()->squadLeader.get();
    EXPECT_EQ(leader, expected[i].followsLeader ? &released[0]->transform() : nullptr);
  }
}

// The two settings act independently: a patrol time above zero changes only the opening machine,
// while the cautious flag picks the machine used on the alert. Without a patrol the opening is
// that same fight machine, so both columns agree in the first two rows.
TEST_F(WaveOrdersTest, TheRestPatrolFirstAndFightAsTheWaveSays) {
  struct Case {
    const char* what;
    float patrolSeconds;
    bool cautious;
    StateMachines opening;
    StateMachines alert;
  };
  const std::vector<Case> cases = {
      {"plain", 0.0f, false, StateMachines::GotoAndAttack, StateMachines::GotoAndAttack},
      {"cautious", 0.0f, true, StateMachines::CautiousApproach, StateMachines::CautiousApproach},
      {"patrol", 8.0f, false, StateMachines::Patrol, StateMachines::GotoAndAttack},
      {"patrol, then cautious", 8.0f, true, StateMachines::Patrol, StateMachines::CautiousApproach},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyWave wave;
    // A squad of one is filled by the first enemy assigned, which leaves the second and third to
    // receive the orders under test.
    wave.squadSize = 1;
    wave.patrolSeconds = c.patrolSeconds;
    wave.cautiousAttack = c.cautious;
    WaveOrders orders(wave);
    std::vector<AIController*> spawned;
    for (int i = 0; i < 3; ++i) spawned.push_back(world.Spawn(*enemy));
    for (AIController* e : spawned) orders.Assign(*e);
    EXPECT_EQ(spawned[0]->stateMachine->openingMachine, StateMachines::SquadApproach) << "a squad of one: its leader";
    for (int i = 1; i < 3; ++i) {
      const AIStatemachineManager& m = *spawned[static_cast<std::size_t>(i)]->stateMachine;
      EXPECT_EQ(m.openingMachine, c.opening);
      EXPECT_EQ(m.alertMachine, c.alert);
      EXPECT_EQ(m.patrolSeconds, c.patrolSeconds);
    }
    // Each case starts with no enemies of the previous one, and with a new WaveOrders, whose squad
    // count begins again.
    for (AIController* e : spawned) world.Destroy(&e->gameObject());
    Frames(1);
  }
}

// A follower's place is settled by its position in the wave, so it still opens on front cover when
// its leader is gone; only the reference to the leader stays empty.
TEST_F(WaveOrdersTest, FollowersOfALeaderKilledBeforeTheyArriveHaveNoLeader) {
  auto& point = SpawnPoint({20, 0, 0});
  EnemyWave wave = Wave(2, {&point}, 1.0f);
  wave.squadSize = 2;
  Spawner({wave});
  // Three frames are enough for the first enemy, while the second is still held back by the wave's
  // 1.0 second spacing. The leader has to be destroyed inside that gap.
  Frames(3);
  std::vector<AIController*> released = Released();
  ASSERT_EQ(released.size(), 1u);
  world.Destroy(&released[0]->gameObject());
  Seconds(1.5);
  released = Released();
  // The one enemy counted here is the follower, as the destroyed leader no longer appears in the
  // list.
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0]->stateMachine->openingMachine, StateMachines::FrontCover);
  EXPECT_FALSE(released[0]->Blackboard()->squadLeader);
}

// ---- The patrol opening ----

class PatrolOpeningTest : public MachineTest {
 protected:
  // The spot time is static and shared by all blackboards, so it is cleared before and after each
  // test; an alert left over from one test could end the patrol of the next.
  PatrolOpeningTest() { AIBlackboard::playerSpotTime = 0.0; }
  ~PatrolOpeningTest() override { AIBlackboard::playerSpotTime = 0.0; }

  // An enemy far behind the player's back that opens on patrol.
  AIStatemachineManager& Patroller(float seconds) {
    // Each plan has its own name, which lets a test tell from the manager's statemachine text
    // which one is running: "patrol" is the opening, "cautious" follows the alert and "attack" is
    // the plan handed to Enemy.
    configurations.plans[MachineConfiguration::Patrol] = {"patrol", {{"P", 100000, false}}, {}};
    configurations.plans[MachineConfiguration::CautiousAttack] = {"cautious", {{"C", 100000, false}}, {}};
    AIStatemachineManager& manager = Enemy({"attack", {{"A", 100000, false}}, {}}, false);
    manager.transform().SetPositionAndRotation(engine::Vec3(0.0f, 0.0f, -60.0f),
                                               engine::LookRotation(-engine::kForward));
    // The orders have to be in place before the frame below, in which the manager starts its
    // opening machine.
    manager.openingMachine = StateMachines::Patrol;
    manager.alertMachine = StateMachines::CautiousApproach;
    manager.patrolSeconds = seconds;
    Frame();
    return manager;
  }
};

// The checks lie on both sides of the 5 second limit: after about 4.8 seconds the patrol still
// runs, after about 5.2 it has given way to the alert machine. Ten seconds more show that nothing
// else is built afterwards.
TEST_F(PatrolOpeningTest, APatrolEndsWhenItsTimeIsUp) {
  AIStatemachineManager& manager = Patroller(5.0f);
  EXPECT_EQ(manager.statemachine, "patrol");
  EXPECT_TRUE(manager.Patrolling());
  Seconds(4.8);
  EXPECT_EQ(manager.statemachine, "patrol");
  Seconds(0.4);
  EXPECT_EQ(manager.statemachine, "cautious");
  EXPECT_FALSE(manager.Patrolling());
  Seconds(10.0);
  EXPECT_EQ(configurations.built.back(), MachineConfiguration::CautiousAttack) << "and it stays";
}

// Zero patrol seconds means no time limit, so only the alert can end this patrol. The alert has to
// come from the squad while this enemy's own sight is off; the test sets the two conditions one
// after the other.
TEST_F(PatrolOpeningTest, APatrolEndsWhenTheSquadHasSpottedThePlayerAndThisEnemyDoesNotSeeHim) {
  AIStatemachineManager& manager = Patroller(0.0f);
  Seconds(20.0);
  EXPECT_EQ(manager.statemachine, "patrol") << "without a time it waits for the alert";
  // The enemy sees the player itself: it keeps its patrol machine, which shoots from where it is.
  AIBlackboard& board = Board(manager);
  board.SetCanSeePlayer(true);
  Frame();
  EXPECT_EQ(manager.statemachine, "patrol");
  // Another enemy spotted him; this one does not see him.
  board.SetCanSeePlayer(false);
  board.loseTime = 0.0;
  // The call is static: it raises the alert for the whole squad without giving this enemy's board
  // a sighting of its own.
  AIBlackboard::SetPlayerSpotted(true);
  Frame();
  EXPECT_EQ(manager.statemachine, "cautious");
}

// Once a re-evaluation has replaced the patrol machine, the patrol timer must be dead as well. Six
// seconds pass the 5 second limit, and a timer still running would have switched the manager to
// "cautious".
TEST_F(PatrolOpeningTest, ALaterMachineChangeEndsThePatrolOpening) {
  AIStatemachineManager& manager = Patroller(5.0f);
  manager.ReEvaluateAttack(AIStatemachineManager::EnemyType::Pusher);
  EXPECT_FALSE(manager.Patrolling());
  Seconds(6.0);
  EXPECT_EQ(manager.statemachine, "attack");
}

}  // namespace
}  // namespace SquadAI::testing
