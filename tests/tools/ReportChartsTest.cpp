// The report charts tool: what it reads of autoplay reports, and its refusals.
#include "tools/reportcharts/ReportCharts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "tools/reportcharts/ChartCanvas.h"

namespace reportcharts {
namespace {

using Reports = std::vector<std::pair<std::string, nlohmann::json>>;

// Builds one run with a single enemy kind, "Simple", beside the "all" total that carries only the
// time alive. The moving and shooting shares are fixed, so weighting them by time alive cannot
// change their mean; inCover varies per run and shows whether the weighting works.
nlohmann::json RunJson(const char* world, double skill, int reached, double alive, double cover) {
  return {{"world", world},
          {"botSkill", skill},
          {"roundsReached", reached},
          {"squads",
           {{"timeShares",
             {{"Simple", {{"aliveSeconds", alive}, {"inCover", cover}, {"atAttackPosition", 0.0}, {"moving", 0.5},
                          {"shooting", 0.25}}},
              {"all", {{"aliveSeconds", alive}}}}}}}};
}

TEST(ReportChartsTest, RoundsAreMeansPerWorldAndSkillInMenuOrderAndSharesWeighTimeAlive) {
  // Ruin comes before Facility and skill 1 before 0.5 in this input, so the orders expected below
  // cannot come from mere order of appearance. The runs in the second file have zero seconds alive
  // and must add nothing to the time shares.
  const Reports reports = {
      {"a.json", {{"runs", {RunJson("Ruin", 1.0, 3, 10.0, 1.0), RunJson("Facility", 1.0, 2, 30.0, 0.0)}}}},
      {"b.json", {{"runs", {RunJson("Ruin", 1.0, 5, 0.0, 0.0), RunJson("Ruin", 0.5, 1, 0.0, 0.0)}}}}};
  std::string error;
  const std::optional<GroupedBars> rounds = RoundsByWorldAndSkill(reports, error);
  ASSERT_TRUE(rounds) << error;
  EXPECT_EQ(rounds->groups, (std::vector<std::string>{"Facility", "Ruin"}));
  EXPECT_EQ(rounds->series, (std::vector<std::string>{"skill 0.5", "skill 1"}));
  // The first index is the group and the second the series. Ruin at skill 1 reached 3 and 5 rounds
  // in two files, so the mean is (3 + 5) / 2 = 4.
  EXPECT_DOUBLE_EQ(rounds->values[1][1], 4.0) << "Ruin at skill 1 over both reports";
  EXPECT_DOUBLE_EQ(rounds->values[0][0], 0.0) << "Facility was not played at skill 0.5";
  const std::optional<GroupedBars> time = EnemyTimeByKind(reports, error);
  ASSERT_TRUE(time) << error;
  EXPECT_EQ(time->groups, (std::vector<std::string>{"Simple"})) << "the 'all' entry is no kind";
  // Shares come out as percentages weighted by seconds alive: (10 * 1.0 + 30 * 0.0) / 40 = 25. A
  // plain mean of the two runs would give 50.
  EXPECT_DOUBLE_EQ(time->values[0][0], 25.0) << "10 s of 40 s alive in cover";
  EXPECT_DOUBLE_EQ(time->values[0][2], 50.0);
}

TEST(ReportChartsTest, ABadReportIsRefusedWithTheFileThePlaceAndTheReason) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  const auto folder = std::filesystem::temp_directory_path() / ("sf-report-charts-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string notJson = (folder / "broken.json").string();
  std::ofstream(notJson) << "{\"runs\": [";
  std::string error;
  EXPECT_FALSE(LoadReport(notJson, error));
  EXPECT_EQ(error, notJson + ": not JSON");
  EXPECT_FALSE(LoadReport((folder / "missing.json").string(), error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
  std::filesystem::remove_all(folder);

  // The run lacks botSkill, and the expected message names the file, the JSON path down to the key
  // and what was needed there.
  const Reports noSkill = {{"c.json", {{"runs", {{{"world", "Ruin"}, {"roundsReached", 2}}}}}}};
  EXPECT_FALSE(RoundsByWorldAndSkill(noSkill, error));
  EXPECT_EQ(error, "c.json: /runs/0/botSkill: a number is needed");
}

TEST(ReportChartsTest, AChartDrawsBarsAndAPictureIsWritten) {
  GroupedBars chart;
  chart.title = "t";
  chart.groups = {"A"};
  chart.series = {"s"};
  chart.values = {{2.0}};
  ChartCanvas canvas(320, 200);
  chart.Draw(canvas);
  const auto path = std::filesystem::temp_directory_path() / ("sf-chart-" + std::to_string(::getpid()) + ".png");
  std::string error;
  // A failed write must end the test here, because file_size throws when the file does not exist.
  ASSERT_TRUE(canvas.Write(path.string(), &error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 100u);
  std::filesystem::remove(path);
  EXPECT_FALSE(canvas.Write("/no/such/folder/chart.png", &error));
}

}  // namespace
}  // namespace reportcharts
