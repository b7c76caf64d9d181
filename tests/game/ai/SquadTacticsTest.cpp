// The squad manager's tactics on a headless arena: the grenade decision, the push of the last
// survivors, the tracking of the player's movement and the cover scan's hand-out and release.
#include <functional>
#include <vector>

#include "game/ai/AIBlackboard.h"
#include "game/ai/CoverPoint.h"
#include "game/ai/CustomAIController.h"
#include "game/ai/EnemySpawner.h"
#include "game/ai/SquadMachineConfigurations.h"
#include "tests/game/ai/StateFixture.h"

namespace SquadAI::testing {
namespace {

using EnemyType = AIStatemachineManager::EnemyType;

class SquadTacticsTest : public StateTest {
 protected:
  SquadTacticsTest() { EnemySpawner::SPAWNING_ENEMIES = false; }
  ~SquadTacticsTest() override { EnemySpawner::SPAWNING_ENEMIES = false; }

  double Now() const { return world.time().time; }
  CoverPoint& Cover(const engine::Vec3& position) {
    engine::GameObject& o = world.CreateObject("cover");
    o.SetTag("Cover");
    o.transform().SetPosition(position);
    auto& point = o.AddComponent<CoverPoint>();
    point.rayMask = engine::LayerMask{(1u << kDefaultLayer) | (1u << kPlayerLayer)};
    point.traceHeight = 1.0f;
    return point;
  }
  // A standing enemy that sees the player, `distance` in front of him, its perception held.
  void ReadyThrower(float distance) {
    enemy->transform().SetPosition(player->transform().position() - engine::Vec3(0.0f, 0.0f, distance));
    Board().SetCanSeePlayer(true);
    Board().waiting = true;
    controller->canThrowGrenade = true;
    locomotion->moveOverride = false;
    squad->allowGrenades = true;
    squad->playerStill = true;
    squad->nextGrenadeThrow = Now() - 0.1;
  }
};

TEST_F(SquadTacticsTest, AGrenadeNeedsEveryConditionInTurn) {
  SpawnEnemy({0.0f, 0.0f, -4.0f});
  HoldPerception();
  struct Case {
    const char* name;
    std::function<void()> spoil;
    float distance;
    bool throws;
  };
  const Case cases[] = {
      {"all conditions hold", [] {}, 15.0f, true},
      {"the player moves", [this] { squad->playerStill = false; }, 15.0f, false},
      {"the squad's pause runs", [this] { squad->nextGrenadeThrow = Now() + 1.0; }, 15.0f, false},
      {"the level allows none", [this] { squad->allowGrenades = false; }, 15.0f, false},
      {"the enemy may not throw", [this] { controller->canThrowGrenade = false; }, 15.0f, false},
      {"the player was lost long ago",
       [this] {
         Board().SetCanSeePlayer(false);
         Board().loseTime = Now() - 0.1;
       },
       15.0f, false},
      {"the player left sight a moment ago", [this] { Board().SetCanSeePlayer(false); }, 15.0f,
       true},
      {"a keep-clear zone walks the enemy", [this] { locomotion->moveOverride = true; }, 15.0f,
       false},
      {"the enemy is not standing", [this] { Board().waiting = false; }, 15.0f, false},
      {"too close", [] {}, 6.9f, false},
      {"just outside the near limit", [] {}, 7.1f, true},
      {"just inside the far limit", [] {}, 24.9f, true},
      {"too far", [] {}, 25.1f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReadyThrower(c.distance);
    c.spoil();
    const int before = locomotion->grenadeThrows;
    const double pause = squad->nextGrenadeThrow;
    squad->CheckGrenades(*controller);
    EXPECT_EQ(locomotion->grenadeThrows - before, c.throws ? 1 : 0);
    if (c.throws) {
      EXPECT_EQ(locomotion->grenadeTarget, &player->transform());
      EXPECT_DOUBLE_EQ(squad->nextGrenadeThrow, Now() + AIManager::kGrenadeInterval);
      ASSERT_TRUE(squad->LastGrenade().has_value());
      EXPECT_EQ(squad->LastGrenade()->thrower.get(), controller);
    } else {
      EXPECT_DOUBLE_EQ(squad->nextGrenadeThrow, pause);
    }
  }
}

// Over time, through the squad pass and the 3-second movement check: a player who stands still
// draws his first grenade at the second check (the first compares with the zero position) and
// at most one every 9 s; one who keeps moving draws none.
TEST_F(SquadTacticsTest, AStillPlayerDrawsOneGrenadeEveryNineSecondsAMovingOneNone) {
  for (const bool moving : {false, true}) {
    SCOPED_TRACE(moving ? "moving" : "still");
    if (moving) {
      // A fresh manager, so its clock and checks start again.
      world.Destroy(&squad->gameObject());
      squad = &world.CreateObject("squad2").AddComponent<AIManager>();
      squad->player = player;
      squad->AISquad.emplace_back(controller);
    } else {
      SpawnEnemy({0.0f, 0.0f, -4.0f});
      HoldPerception();
    }
    const double start = Now();
    ReadyThrower(15.0f);
    squad->playerStill = false;
    squad->nextGrenadeThrow = start + AIManager::kGrenadeStartDelay;
    std::vector<double> throws;
    int seen = locomotion->grenadeThrows;
    for (int frame = 0; frame < 60 * 20; ++frame) {
      if (moving && frame % 180 == 90) {
        const engine::Vec3 p = player->transform().position();
        PlacePlayer({p.x > 0.0f ? -3.0f : 3.0f, p.y, p.z});
      }
      Frame();
      if (locomotion->grenadeThrows != seen) {
        seen = locomotion->grenadeThrows;
        throws.push_back(Now() - start);
      }
    }
    if (moving) {
      EXPECT_TRUE(throws.empty());
      continue;
    }
    ASSERT_EQ(throws.size(), 2u);
    EXPECT_NEAR(throws[0], 6.0, 0.2) << "the second movement check finds him still";
    EXPECT_GE(throws[1] - throws[0], AIManager::kGrenadeInterval);
    EXPECT_LT(throws[1] - throws[0], AIManager::kGrenadeInterval + 0.2);
  }
}

TEST_F(SquadTacticsTest, TheLastSurvivorsPushOnlyWhileANewWaveIsOut) {
  SpawnEnemy({0.0f, 0.0f, -4.0f});
  struct Case {
    int alive;
    bool waveOut;
    bool pushes;
  };
  const Case cases[] = {{1, true, true}, {2, true, true}, {3, true, false}, {1, false, false}, {2, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.alive << " alive, wave out " << c.waveOut);
    manager->AIType = EnemyType::Simple;
    squad->aliveCount = c.alive;
    EnemySpawner::SPAWNING_ENEMIES = c.waveOut;
    squad->PushOnLastAlive(*controller);
    EXPECT_EQ(manager->AIType == EnemyType::Pusher, c.pushes);
  }
  // A pusher is not configured again: its running machine keeps its routines.
  manager->AIType = EnemyType::Pusher;
  squad->aliveCount = 1;
  EnemySpawner::SPAWNING_ENEMIES = true;
  int ran = 0;
  Run([](int& counter) -> engine::Routine {
    for (;;) {
      ++counter;
      co_await engine::NextFrame{};
    }
  }(ran));
  squad->PushOnLastAlive(*controller);
  Frame();
  EXPECT_GE(ran, 2) << "the routine survived";
}

// The squad pass runs the tactics for standard members only: a custom controller is never pushed
// and never throws.
TEST_F(SquadTacticsTest, TheSquadPassPushesStandardMembersOnlyAndNeverCustomOnes) {
  SpawnEnemy({0.0f, 0.0f, -4.0f});
  AIStatemachineManager& standard = *manager;
  engine::GameObject& robot = world.CreateObject("robot");
  robot.SetActive(false);
  auto& custom = robot.AddComponent<CustomAIController>();
  auto& customManager = robot.AddComponent<AIStatemachineManager>();
  customManager.controller = &custom;
  customManager.configurations = standard.configurations;
  custom.stateMachine = &customManager;
  custom.canThrowGrenade = true;
  robot.SetActive(true);
  squad->AISquad.emplace_back(&custom);
  EnemySpawner::SPAWNING_ENEMIES = true;
  Frames(10);
  EXPECT_EQ(standard.AIType, EnemyType::Pusher);
  EXPECT_EQ(customManager.AIType, EnemyType::Simple);
}

TEST_F(SquadTacticsTest, PlayerMovementCountsAsStillBelowFiveUnitsPerCheck) {
  struct Case {
    engine::Vec3 last;
    engine::Vec3 now;
    bool still;
  };
  const Case cases[] = {
      {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.9f}, true},
      {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.1f}, false},
      {{2.0f, 0.0f, 2.0f}, {2.0f, 0.0f, 2.0f}, true},
      {{-3.0f, 0.0f, 1.0f}, {3.0f, 0.0f, 1.0f}, false},
  };
  for (const Case& c : cases) {
    squad->lastPosition = c.last;
    PlacePlayer(c.now);
    squad->TrackPlayerMovement();
    EXPECT_EQ(squad->playerStill, c.still);
    EXPECT_EQ(squad->lastPosition, c.now) << "the next check compares with this position";
  }
}

// Enemy at (0,0,-4), player at (0,0,8), a wall along z = 0 between them. The point straight
// toward the player is refused as a cover but given as an attack position; the side point is
// the cover; the far point is neither.
TEST_F(SquadTacticsTest, TheScanHandsOutACoverAndAnAttackPositionAndReleasesThemWithTheEnemy) {
  CoverPoint& ahead = Cover({0.0f, 0.0f, -1.0f});
  CoverPoint& side = Cover({-5.0f, 0.0f, -4.0f});
  CoverPoint& far = Cover({-11.0f, 0.0f, -11.0f});
  squad->coverRange = 10.0f;
  squad->antiCoverRange = 15.0f;
  squad->coverUpdateDelayTime = 0.05f;
  SpawnEnemy({0.0f, 0.0f, -4.0f});
  HoldPerception();
  ASSERT_EQ(squad->Cover().size(), 3u);
  Seconds(2.0);
  EXPECT_EQ(Board().BestCover(), &side);
  EXPECT_EQ(Board().BestAntiCover(), &ahead);
  EXPECT_EQ(side.occupier.get(), controller);
  EXPECT_EQ(ahead.occupier.get(), controller);
  EXPECT_FALSE(far.Occupied());
  EXPECT_FALSE(side.CanSeePlayer()) << "the wall hides the side point";

  // The holder dies: both points are free again without any release, and the next enemy gets them.
  world.Destroy(enemy);
  Frame();
  EXPECT_FALSE(side.Occupied());
  EXPECT_FALSE(ahead.Occupied());
  SpawnEnemy({0.0f, 0.0f, -4.0f});
  HoldPerception();
  Seconds(2.0);
  EXPECT_EQ(Board().BestCover(), &side);
  EXPECT_EQ(Board().BestAntiCover(), &ahead);
}

TEST_F(SquadTacticsTest, TheScanPassesOverEnemiesThatMustNotHoldPoints) {
  struct Case {
    const char* name;
    engine::Vec3 enemyAt;
    bool custom;
    bool cover;
    bool attack;
  };
  // Point at (-5,0,-4); player at (0,0,8).
  const Case cases[] = {
      {"beside the point", {0.0f, 0.0f, -4.0f}, false, true, true},
      {"the point lies toward the player", {-5.0f, 0.0f, -8.0f}, false, false, true},
      {"beyond the cover range", {9.0f, 0.0f, -4.0f}, false, false, true},
      {"within 3 of the player", {-1.0f, 0.0f, 6.5f}, false, false, false},
      {"a custom enemy", {0.0f, 0.0f, -4.0f}, true, false, false},
  };
  CoverPoint& point = Cover({-5.0f, 0.0f, -4.0f});
  squad->coverRange = 10.0f;
  squad->antiCoverRange = 15.0f;
  squad->coverUpdateDelayTime = 0.05f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpawnEnemy(c.enemyAt);
    HoldPerception();
    controller->customAI = c.custom;
    Seconds(1.0);
    const bool holdsCover = Board().BestCover() == &point;
    EXPECT_EQ(holdsCover, c.cover);
    if (!c.cover) {
      EXPECT_EQ(Board().BestAntiCover() == &point, c.attack);
    }
    world.Destroy(enemy);
    Frame();
  }
}

// A level whose cover points are all taken, or that has none, still plays: the kinds that look
// for cover fall back on their machines' own moves and fight the player.
TEST_F(SquadTacticsTest, WithoutAFreeCoverPointTheKindsStillFight) {
  struct Case {
    const char* name;
    bool points;  // a level with cover points, every one held by another enemy
    EnemyType type;
  };
  const Case cases[] = {{"no points, defender", false, EnemyType::Defender},
                        {"no points, flanker", false, EnemyType::Flanker},
                        {"all taken, defender", true, EnemyType::Defender},
                        {"all taken, pusher", true, EnemyType::Pusher}};
  AIBlackboard::playerSpotTime = 0.0;
  std::vector<CoverPoint*> points;
  for (const Case& c : cases) {
    if (c.points && points.empty()) {
      // The squad collects its points when it starts: a fresh manager for the level with points.
      world.Destroy(&squad->gameObject());
      points = {&Cover({-6.0f, 0.0f, 2.0f}), &Cover({6.0f, 0.0f, 3.0f})};
      squad = &world.CreateObject("squad with points").AddComponent<AIManager>();
      squad->player = player;
      squad->coverUpdateDelayTime = 0.05f;
      SpawnEnemy({10.0f, 0.0f, -10.0f});  // the holder, far off behind the wall
      HoldPerception();
      for (CoverPoint* point : points) point->occupier = controller;
      Board().SetBestCover(points[0]);
      Board().SetBestAntiCover(points[1]);
    }
    SCOPED_TRACE(c.name);
    AIStatemachineManager& member = SpawnEnemy({-6.0f, 0.0f, 3.0f}, engine::kRight);
    member.configurations = &SquadMachineConfigurations::Instance();
    member.AIType = c.type;
    // Past the start-up grace: the test body walks through the player's capsule, so an enemy
    // that has not yet looked would walk onto him.
    controller->graceEnded = true;
    controller->graceStamp = 0.0;
    member.LoadNewSM(StateMachines::GotoAndAttack);
    const int before = locomotion->shootingFrames;
    Seconds(8.0);
    EXPECT_GT(locomotion->shootingFrames - before, 60) << "it fought the player";
    EXPECT_EQ(Board().BestCover(), nullptr);
    EXPECT_EQ(Board().BestAntiCover(), nullptr);
    for (CoverPoint* point : points) EXPECT_NE(point->occupier.get(), controller);
    world.Destroy(enemy);
    Frame();
  }
  AIBlackboard::playerSpotTime = 0.0;
}

}  // namespace
}  // namespace SquadAI::testing
