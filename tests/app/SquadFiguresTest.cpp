// The squads' figures of the autoplay report on a small scripted arena, headless: one enemy of a
// shipped kind whose state machine is switched off does exactly what the test makes it do
// (stand, hold its trigger, stand at its cover point), so the shares of its time are known.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "ArenaFight.h"
#include "engine/core/Random.h"
#include "game/ai/AIBlackboard.h"
#include "game/ai/AIManager.h"
#include "game/ai/CoverPoint.h"
#include "game/bot/RunRecorder.h"

namespace app_testing {
namespace {

struct ScriptCase {
  const char* name;
  bool holdTrigger;   // the enemy told to shoot the player every frame, as its states tell it
  bool standInCover;  // the enemy stands at the nearest cover point, which it holds
  double inCover, shooting;  // the shares expected (moving is 0 for all: nobody walks)
  int stuck;                 // enemies reported stuck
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
  ASSERT_NO_FATAL_FAILURE(fight.Enter("Facility_Crossfire"));
  fight.MakePlayerTough();
  Fighter* enemy = fight.SpawnAt("Simple", 1);
  ASSERT_NE(enemy, nullptr);
  ASSERT_TRUE(enemy->manager);
  enemy->manager->StopAllRoutines();
  enemy->manager->SetEnabled(false);
  SquadAI::AIBlackboard* board = enemy->brain->Blackboard();
  ASSERT_NE(board, nullptr);
  engine::GameObject* body = enemy->brain->components.aiObject.get();
  ASSERT_NE(body, nullptr);
  SquadAI::CoverPoint* cover = nullptr;
  if (c.standInCover) {
    float nearest = std::numeric_limits<float>::infinity();
    for (const auto& point : SquadAI::AIManager::SquadManager->Cover()) {
      if (!point) continue;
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
  const engine::Vec3 place = cover ? cover->transform().position() : body->transform().position();
  for (int frame = 0; frame < 12 * 60; ++frame) {
    if (cover) {
      board->SetBestCover(cover);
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
  EXPECT_NEAR(time.shooting / time.alive, c.shooting, 0.05);
  EXPECT_LT(time.moving / time.alive, 0.02);
  EXPECT_EQ(time.atAttack, 0.0);
  ASSERT_EQ(static_cast<int>(record.squads.stuck.size()), c.stuck);
  if (c.stuck > 0) {
    EXPECT_EQ(record.squads.stuck.front().kind, "Simple");
    EXPECT_LT(glm::distance(record.squads.stuck.front().where, body->transform().position()), 0.5f);
  }
  EXPECT_EQ(record.Kills(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scripts, SquadFiguresTest,
                         ::testing::Values(ScriptCase{"StandsStillAndIsStuck", false, false, 0.0, 0.0, 1},
                                           ScriptCase{"HoldsItsTrigger", true, false, 0.0, 1.0, 0},
                                           ScriptCase{"StandsAtItsCover", false, true, 1.0, 0.0, 0}),
                         CaseName);

}  // namespace
}  // namespace app_testing
