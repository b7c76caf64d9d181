/*
 * Feeds hand-made run records to the autoplay report and checks the figures computed from them.
 * The records go in as a list; the report gives an entry for each run and combines the runs of the
 * same world, and its text form must be repeatable and hold numbers even when there is nothing to
 * divide by.
 */
#include "game/bot/AutoplayReport.h"

#include <gtest/gtest.h>

namespace InputSystem {
namespace {

// Builds a run whose totals follow from the rounds reached. Round r lasts 20 * r seconds, so 2
// rounds take 20 + 40 = 60 seconds and 4 rounds take 200; the flag closing each round record is
// false for the last round only.
RunRecord MadeRun(const std::string& world, int reached, int fired, int hit, double aliveSimple, double coverSimple) {
  RunRecord run;
  run.world = world;
  run.seed = 4;
  run.roundsReached = reached;
  for (int r = 1; r <= reached; ++r) run.rounds.push_back(RoundRecord{r, world + "_Outpost", 20.0 * r, 3, 150, r < reached});
  run.enemyDeathsByKind["Simple"] = 3 * reached;
  run.killsByWeapon["Pistol"] = 3 * reached;
  run.shotsFired = fired;
  run.shotsHit = hit;
  run.cashEarned = 150 * reached;
  run.cashSpent = 100;
  run.perksBought = {"ExtendedMag"};
  run.stars = reached;
  run.squads.timeByKind["Simple"] = EnemyTime{aliveSimple, coverSimple, 0.0, aliveSimple / 2.0, 0.0};
  run.squads.flankSearches = 3;
  run.squads.flankRoutes = 2;
  run.squads.pushes = 1;
  run.squads.stuck.push_back(StuckEnemy{"Simple", 1, engine::Vec3(1.0f, 0.0f, 2.0f)});
  return run;
}

TEST(AutoplayReportTest, PerWorldFiguresCombineTheRunsAndSharesWeighTheTimeAlive) {
  const std::vector<RunRecord> runs = {MadeRun("Facility", 2, 10, 5, 10.0, 10.0), MadeRun("Facility", 4, 30, 25, 30.0, 0.0),
                                       MadeRun("Ruin", 1, 4, 1, 8.0, 2.0)};
  const nlohmann::ordered_json report = AutoplayReport::ToJson(runs);
  ASSERT_EQ(report["runs"].size(), 3u);
  EXPECT_EQ(report["runs"][1]["roundsReached"], 4);
  EXPECT_EQ(report["runs"][1]["rounds"].size(), 4u);
  EXPECT_EQ(report["runs"][1]["kills"], 12);
  const auto& facility = report["worlds"]["Facility"];
  EXPECT_EQ(facility["runs"], 2);
  EXPECT_DOUBLE_EQ(facility["roundsReachedMean"].get<double>(), 3.0);
  EXPECT_EQ(facility["roundsReachedBest"], 4);
  EXPECT_DOUBLE_EQ(facility["secondsPerRound"].get<double>(), 43.33) << "260 s over 6 rounds, to two decimals";
  // (5 + 25) hits over (10 + 30) shots give 0.75, whereas averaging 0.5 and 0.83 would give about
  // 0.67.
  EXPECT_DOUBLE_EQ(facility["accuracy"].get<double>(), 0.75) << "hits over shots of all runs, not a mean of means";
  EXPECT_EQ(facility["cashSpent"], 200);
  EXPECT_EQ(facility["perksBought"]["ExtendedMag"], 2);
  EXPECT_DOUBLE_EQ(facility["squads"]["timeShares"]["Simple"]["inCover"].get<double>(), 0.25)
      << "10 s in cover of 40 s alive";
  // MadeRun sets the moving time to half the time alive: 5 + 15 of 40 seconds.
  EXPECT_DOUBLE_EQ(facility["squads"]["timeShares"]["all"]["moving"].get<double>(), 0.5);
  EXPECT_EQ(facility["squads"]["stuckEnemies"], 2);
  EXPECT_EQ(facility["squads"]["flankSearches"], 6);
  EXPECT_EQ(facility["squads"]["flankRoutesFound"], 4);
  EXPECT_EQ(facility["squads"]["lastSurvivorPushes"], 2);
  EXPECT_EQ(report["worlds"]["Ruin"]["runs"], 1);
}

TEST(AutoplayReportTest, TheSameRunsGiveTheSameTextAndNothingIsNotANumber) {
  const std::vector<RunRecord> runs = {MadeRun("Space", 1, 0, 0, 0.0, 0.0)};
  const std::string text = AutoplayReport::Text(runs);
  EXPECT_EQ(text, AutoplayReport::Text(runs));
  // The JSON library writes a NaN as null, so finding that word would reveal a division of zero by
  // zero.
  EXPECT_EQ(text.find("null"), std::string::npos) << "no shot fired and no time alive give 0, not NaN";
  EXPECT_EQ(text.back(), '\n');
  EXPECT_NE(AutoplayReport::Summary(runs).find("Space"), std::string::npos);
  EXPECT_EQ(AutoplayReport::Text({}), "{\n  \"runs\": [],\n  \"worlds\": {}\n}\n");
}

}  // namespace
}  // namespace InputSystem
