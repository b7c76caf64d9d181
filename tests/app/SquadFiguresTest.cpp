// The squads' figures of the autoplay report on a small scripted arena, headless: one enemy of a
// shipped kind whose state machine is switched off does exactly what the test makes it do
// (stand, hold its trigger, stand at its cover or attack position, walk), so the shares of its
// time are known; and its flank searches, routes and routes walked are what the script makes them.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "ArenaFight.h"
#include "engine/core/Random.h"
#include "game/ai/AIBlackboard.h"
#include "game/ai/AIManager.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/CoverPoint.h"
#include "game/bot/RunRecorder.h"

namespace app_testing {
namespace {

// One enemy of `kind` at the arena's first spawn point, its state machine switched off so that
// only the test moves it; the player cannot be killed meanwhile.
struct Scripted {
  Fighter* enemy = nullptr;
  SquadAI::AIBlackboard* board = nullptr;
  engine::GameObject* body = nullptr;
};

void SpawnScripted(ArenaFight& fight, const char* kind, Scripted& out) {
  ASSERT_NO_FATAL_FAILURE(fight.Enter("Facility_Crossfire"));
  fight.MakePlayerTough();
  out.enemy = fight.SpawnAt(kind, 1);
  ASSERT_NE(out.enemy, nullptr);
  ASSERT_TRUE(out.enemy->manager);
  out.enemy->manager->StopAllRoutines();
  out.enemy->manager->SetEnabled(false);
  out.board = out.enemy->brain->Blackboard();
  ASSERT_NE(out.board, nullptr);
  out.body = out.enemy->brain->components.aiObject.get();
  ASSERT_NE(out.body, nullptr);
}

enum class Hold { None, Cover, Attack };

struct ScriptCase {
  const char* name;
  bool holdTrigger;  // the enemy told to shoot the player every frame, as its states tell it
  Hold hold;         // the enemy stands at the nearest cover point, held as its cover or attack position
  bool walk;         // the enemy walks to and fro along x at 3 m/s, turning every 2 s
  double inCover, atAttack, moving, shooting;  // the shares expected
  int stuck;                                   // enemies reported stuck
};

std::string CaseName(const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; }
void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class SquadFiguresTest : public ::testing::TestWithParam<ScriptCase> {
 protected:
  SquadFiguresTest() : fight("squad-figures") { engine::GlobalRandom().Seed(3); }
  ArenaFight fight;
};

TEST_P(SquadFiguresTest, SharesOfEnemyTimeAndStuckEnemiesAreWhatTheScriptMakesThem) {
  const ScriptCase& c = GetParam();
  Scripted scripted;
  ASSERT_NO_FATAL_FAILURE(SpawnScripted(fight, "Simple", scripted));
  Fighter* enemy = scripted.enemy;
  SquadAI::AIBlackboard* board = scripted.board;
  engine::GameObject* body = scripted.body;
  SquadAI::CoverPoint* cover = nullptr;
  if (c.hold != Hold::None) {
    float nearest = std::numeric_limits<float>::infinity();
    // As the squad hands them out: a cover point hidden from the player, an attack position
    // that sees him (the controller drops an assignment that does not fit).
    fight.driver().Frames(30);
    for (const auto& point : SquadAI::AIManager::SquadManager->Cover()) {
      if (!point || point->CanSeePlayer() != (c.hold == Hold::Attack)) continue;
      const float d = glm::distance(point->transform().position(), body->transform().position());
      if (d < nearest) {
        nearest = d;
        cover = point.get();
      }
    }
    ASSERT_NE(cover, nullptr) << "the arena has cover points";
  }

  InputSystem::RunRecord record;
  InputSystem::RunRecorder recorder(record);
  recorder.RoundStarted(fight.world(), 1, "Facility_Crossfire", fight.player());
  engine::Vec3 place = cover ? cover->transform().position() : body->transform().position();
  for (int frame = 0; frame < 12 * 60; ++frame) {
    if (cover) {
      // Only the point the script gives (the squad's hand-outs would add the other kind).
      board->SetBestCover(c.hold == Hold::Cover ? cover : nullptr);
      board->SetBestAntiCover(c.hold == Hold::Attack ? cover : nullptr);
      body->transform().SetPosition(place);
    }
    if (c.walk) {
      place.x += (frame / 120) % 2 == 0 ? 0.05f : -0.05f;
      body->transform().SetPosition(place);
    }
    if (c.holdTrigger) {
      enemy->brain->components.AimAtPlayer(fight.player()->transform());
      enemy->brain->components.ShootPlayer();
    }
    fight.Frame();
    recorder.Frame(fight.world());
  }
  recorder.RoundEnded(fight.world(), false);

  const InputSystem::EnemyTime& time = record.squads.timeByKind["Simple"];
  EXPECT_NEAR(time.alive, 12.0, 0.1);
  EXPECT_NEAR(time.inCover / time.alive, c.inCover, 0.02);
  EXPECT_NEAR(time.atAttack / time.alive, c.atAttack, 0.02);
  EXPECT_NEAR(time.moving / time.alive, c.moving, 0.02);
  EXPECT_NEAR(time.shooting / time.alive, c.shooting, 0.05);
  ASSERT_EQ(static_cast<int>(record.squads.stuck.size()), c.stuck);
  if (c.stuck > 0) {
    EXPECT_EQ(record.squads.stuck.front().kind, "Simple");
    EXPECT_LT(glm::distance(record.squads.stuck.front().where, body->transform().position()), 0.5f);
  }
  EXPECT_EQ(record.Kills(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scripts, SquadFiguresTest,
                         ::testing::Values(
                             ScriptCase{"StandsStillAndIsStuck", false, Hold::None, false, 0.0, 0.0, 0.0, 0.0, 1},
                             ScriptCase{"HoldsItsTrigger", true, Hold::None, false, 0.0, 0.0, 0.0, 1.0, 0},
                             ScriptCase{"StandsAtItsCover", false, Hold::Cover, false, 1.0, 0.0, 0.0, 0.0, 0},
                             ScriptCase{"StandsAtItsAttackPosition", false, Hold::Attack, false, 0.0, 1.0, 0.0, 0.0, 0},
                             ScriptCase{"WalksToAndFro", false, Hold::None, true, 0.0, 0.0, 1.0, 0.0, 0}),
                         CaseName);

// A scripted flank: a search (the manager's state label), then a route delivered into the
// blackboard, then the enemy walked along it until `stopShortBy` metres before its end.
struct FlankScript {
  const char* name;
  float stopShortBy;
  int walked;  // routes counted as walked to the end
};

class SquadFlankFiguresTest : public ::testing::TestWithParam<FlankScript> {
 protected:
  SquadFlankFiguresTest() : fight("squad-flank-figures") { engine::GlobalRandom().Seed(3); }
  ArenaFight fight;
};

TEST_P(SquadFlankFiguresTest, ASearchARouteAndItsWalkAreCountedOnce) {
  Scripted scripted;
  ASSERT_NO_FATAL_FAILURE(SpawnScripted(fight, "Flanker", scripted));
  Fighter* enemy = scripted.enemy;
  SquadAI::AIBlackboard* board = scripted.board;
  engine::GameObject* body = scripted.body;

  InputSystem::RunRecord record;
  InputSystem::RunRecorder recorder(record);
  recorder.RoundStarted(fight.world(), 1, "Facility_Crossfire", fight.player());
  const engine::Vec3 start = body->transform().position();
  const engine::Vec3 end = start + engine::Vec3(20.0f, 0.0f, 0.0f);
  const float walkTo = 20.0f - GetParam().stopShortBy;
  for (int frame = 0; frame < 10 * 60; ++frame) {
    if (frame < 30) {
      enemy->manager->state = InputSystem::RunRecorder::kFlankSearchState;
    } else {
      enemy->manager->state = "GOTO";
      board->flankRoute = std::array<engine::Vec3, 2>{start + engine::Vec3(8.0f, 0.0f, 0.0f), end};
      const float along = std::min(walkTo, 0.05f * static_cast<float>(frame - 30));
      body->transform().SetPosition(start + engine::Vec3(along, 0.0f, 0.0f));
    }
    fight.Frame();
    recorder.Frame(fight.world());
  }
  recorder.RoundEnded(fight.world(), false);
  EXPECT_EQ(record.squads.flankSearches, 1);
  EXPECT_EQ(record.squads.flankRoutes, 1);
  EXPECT_EQ(record.squads.flankRoutesWalked, GetParam().walked);
}

INSTANTIATE_TEST_SUITE_P(Scripts, SquadFlankFiguresTest,
                         ::testing::Values(FlankScript{"WalksToWithinTheArrivalRadius", 5.0f, 1},
                                           FlankScript{"TurnsAwayBeforeTheEnd", 8.0f, 0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace app_testing
