// Every transition condition in both senses, including the three that are not exact negations
// and the grenade throw that silences them all.
#include <functional>
#include <string>
#include <vector>

#include "game/ai/AIBlackboard.h"
#include "game/ai/AIStates.h"
#include "game/player/Health.h"
#include "tests/game/ai/MachineFixture.h"

namespace SquadAI::testing {
namespace {

// Public, so the cases' arrange functions can reach the fixture.
class ConditionTest : public PerceptionTest {
 public:
  using PerceptionTest::Now;
  using PerceptionTest::world;

  ConditionTest() {
    Frame();  // the clock past 0, as for any enemy spawned in a round
    components.locomotion = &locomotion;
  }
  // The states 0 and 1 only fill the transition; the check's answer depends on the condition, its
  // sense, the board and the components.
  bool Check(AIConditions condition, bool inverse) const {
    return AIStates::CheckBoleanCondition(AITransition{condition, inverse, 0, 1}, board, components);
  }
  // Makes a new point at the same place on each call, so two calls give two distinct points.
  CoverPoint& Point() { return Cover(engine::Vec3(3.0f, 0.0f, 0.0f), false); }
  // The world owns the component, so its address can be handed to components.aiHealth. With a
  // maximum of 100, the argument reads directly as a percentage.
  Health& HealthOf(float current) {
    Health& health = world.CreateObject("body").AddComponent<Health>();
    health.maxHealth = 100.0f;
    health.currentHealth = current;
    return health;
  }
  // Sees the player in range and is not redundant: GoodToShoot holds.
  void Shooting() {
    // Rows that need a spoiled shot call this first and then overwrite one field; the other way
    // round, the distance of 10 would undo their change.
    board.SetCanSeePlayer(true);
    board.distanceToPlayer = 10.0f;
  }

  AIBlackboard board;
  ComponentBlackboard components;
  FakeLocomotion locomotion;
};

// The two expected values are listed separately because they are not always opposites. At a
// distance of 13.5 neither IsCloseToPlayer nor its negation holds, so no jump fires in either
// sense; the same goes for InRange at exactly 20 and for Healthy without a health component.
TEST_F(ConditionTest, EachConditionInBothSenses) {
  struct Case {
    std::string what;
    AIConditions condition;
    std::function<void(ConditionTest&)> arrange;
    bool positive;
    bool negated;
  };
  using C = AIConditions;
  const std::vector<Case> cases = {
      {"line of sight alone counts", C::CanSeePlayer, [](ConditionTest& t) { t.board.lineOfSight = true; }, true,
       false},
      {"seeing without line of sight", C::CanSeePlayer, [](ConditionTest& t) { t.board.SetCanSeePlayer(true); }, false,
       true},
      {"attack position held", C::HasPowerSpot, [](ConditionTest& t) { t.board.SetBestAntiCover(&t.Point()); }, true,
       false},
      {"no attack position", C::HasPowerSpot, [](ConditionTest&) {}, false, true},
      {"cover held", C::HasCover, [](ConditionTest& t) { t.board.SetBestCover(&t.Point()); }, true, false},
      {"no cover", C::HasCover, [](ConditionTest&) {}, false, true},
      {"never seen", C::LostPlayer, [](ConditionTest&) {}, true, false},
      {"seeing", C::LostPlayer, [](ConditionTest& t) { t.board.SetCanSeePlayer(true); }, false, true},
      {"inside the lose window", C::LostPlayer,
       [](ConditionTest& t) {
         // Seeing and then losing him leaves a recent sighting on the board. Setting false alone
         // would match the "never seen" row, which already counts as lost.
         t.board.SetCanSeePlayer(true);
         t.board.SetCanSeePlayer(false);
       },
       false, true},
      {"not seeing is never danger", C::InDanger, [](ConditionTest& t) { t.board.redundant = true; }, false, true},
      {"seeing with a good shot", C::InDanger, [](ConditionTest& t) { t.Shooting(); }, false, true},
      {"seeing out of range", C::InDanger,
       [](ConditionTest& t) {
         t.Shooting();
         // 40 lies beyond the closeAttackRange of 20 set in the loop below, so the shot is spoiled
         // by range while sight remains.
         t.board.distanceToPlayer = 40.0f;
       },
       true, false},
      {"seeing while redundant", C::InDanger,
       [](ConditionTest& t) {
         t.Shooting();
         t.board.redundant = true;
       },
       true, false},
      {"spotted stamp ahead", C::PlayerSpotted, [](ConditionTest&) { AIBlackboard::SetPlayerSpotted(true); }, true,
       false},
      {"spotted stamp run out", C::PlayerSpotted, [](ConditionTest&) {}, false, true},
      {"no health component", C::Healthy, [](ConditionTest&) {}, false, false},
      {"above half health", C::Healthy, [](ConditionTest& t) { t.components.aiHealth = &t.HealthOf(51.0f); }, true,
       false},
      {"exactly half health", C::Healthy, [](ConditionTest& t) { t.components.aiHealth = &t.HealthOf(50.0f); }, false,
       true},
      {"leader assigned", C::HasLeader,
       [](ConditionTest& t) { t.board.squadLeader = &t.world.CreateObject("leader").transform(); }, true, false},
      {"no leader", C::HasLeader, [](ConditionTest&) {}, false, true},
      {"redundant", C::IsRedundant, [](ConditionTest& t) { t.board.redundant = true; }, true, false},
      {"not redundant", C::IsRedundant, [](ConditionTest&) {}, false, true},
      {"good shot", C::GoodShoot, [](ConditionTest& t) { t.Shooting(); }, true, false},
      {"in a critical spot", C::GoodShoot,
       [](ConditionTest& t) {
         t.Shooting();
         // A stamp one second ahead of the clock means the enemy still counts as standing in the
         // spot, which spoils an otherwise good shot.
         t.board.critSpotTime = t.Now() + 1.0;
       },
       false, true},
      {"at 13", C::IsCloseToPlayer, [](ConditionTest& t) { t.board.distanceToPlayer = 13.0f; }, true, false},
      {"at exactly 13.5", C::IsCloseToPlayer, [](ConditionTest& t) { t.board.distanceToPlayer = 13.5f; }, false, false},
      {"at 14", C::IsCloseToPlayer, [](ConditionTest& t) { t.board.distanceToPlayer = 14.0f; }, false, true},
      {"inside the attack range", C::InRange, [](ConditionTest& t) { t.board.distanceToPlayer = 19.0f; }, true, false},
      {"exactly at the attack range", C::InRange, [](ConditionTest& t) { t.board.distanceToPlayer = 20.0f; }, false,
       false},
      {"beyond the attack range", C::InRange, [](ConditionTest& t) { t.board.distanceToPlayer = 21.0f; }, false, true},
      {"a value outside the list", static_cast<C>(42), [](ConditionTest& t) { t.Shooting(); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh board keeps one row's sight, points and flags from leaking into the next.
    board = AIBlackboard();
    board.closeAttackRange = 20.0f;
    // Static, so replacing the board does not reset it; without this line the "spotted stamp
    // ahead" row would make the "run out" row fail.
    AIBlackboard::playerSpotTime = 0.0;
    components = ComponentBlackboard();
    // The reset above also cleared this pointer, so the fake is linked again before the row's own
    // changes.
    components.locomotion = &locomotion;
    c.arrange(*this);
    EXPECT_EQ(Check(c.condition, false), c.positive);
    EXPECT_EQ(Check(c.condition, true), c.negated);
  }
}

// The board is first filled so that many conditions would hold in one sense or the other; the
// interrupt flag is then what makes both senses false.
TEST_F(ConditionTest, EveryConditionIsFalseInBothSensesDuringAGrenadeThrow) {
  Shooting();
  board.SetBestCover(&Point());
  board.SetBestAntiCover(&Point());
  components.aiHealth = &HealthOf(100.0f);
  locomotion.interrupt = true;
  // Walks the enum by value up to InRange, so a condition numbered after it would need this bound
  // moved.
  for (int value = 0; value <= static_cast<int>(AIConditions::InRange); ++value) {
    SCOPED_TRACE(AIConditionName(static_cast<AIConditions>(value)));
    EXPECT_FALSE(Check(static_cast<AIConditions>(value), false));
    EXPECT_FALSE(Check(static_cast<AIConditions>(value), true));
  }
}

TEST_F(ConditionTest, ReplacingACoverPointFreesTheOneHeldBefore) {
  CoverPoint& first = Point();
  CoverPoint& second = Point();
  AIController& enemy = Enemy(engine::Vec3(0.0f));
  // The test claims the point by hand, since Occupied() reads the point and not the board.
  first.occupier = &enemy;
  board.SetBestCover(&first);
  second.occupier = &enemy;
  // The setter releases the point held before: first loses its occupier here, while second keeps
  // the one just written.
  board.SetBestCover(&second);
  EXPECT_FALSE(first.Occupied());
  EXPECT_TRUE(second.Occupied());
  EXPECT_EQ(board.BestCover(), &second);
}

}  // namespace
}  // namespace SquadAI::testing
