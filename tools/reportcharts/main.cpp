// sf_report_charts: turns one or more autoplay reports (squadfall --autoplay --report FILE) into
// charts as PNG pictures: rounds.png (rounds reached per world and bot skill) and
// enemy-time.png (shares of enemy time by kind). Exit status 0 on success, 2 for bad arguments
// or a picture that cannot be written, 3 for a report that cannot be read (one line saying
// which file, where in it and why).
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tools/reportcharts/ChartCanvas.h"
#include "tools/reportcharts/ReportCharts.h"

int main(int argc, char** argv) {
  std::vector<std::string> paths;
  std::string out = ".";
  CLI::App app{"Charts of squadfall autoplay reports", "sf_report_charts"};
  app.add_option("reports", paths, "Autoplay reports (JSON)")->required()->type_name("REPORT.json");
  app.add_option("--out", out, "Folder for rounds.png and enemy-time.png (default: the current one)");
  CLI11_PARSE(app, argc, argv);

  std::vector<std::pair<std::string, nlohmann::json>> reports;
  std::string error;
  for (const std::string& path : paths) {
    std::optional<nlohmann::json> report = reportcharts::LoadReport(path, error);
    if (!report) {
      std::fprintf(stderr, "sf_report_charts: %s\n", error.c_str());
      return 3;
    }
    reports.emplace_back(path, std::move(*report));
  }
  const std::optional<reportcharts::GroupedBars> rounds = reportcharts::RoundsByWorldAndSkill(reports, error);
  const std::optional<reportcharts::GroupedBars> time =
      rounds ? reportcharts::EnemyTimeByKind(reports, error) : std::nullopt;
  if (!rounds || !time) {
    std::fprintf(stderr, "sf_report_charts: %s\n", error.c_str());
    return 3;
  }
  // A missing output folder is made, as a person asking for charts there would expect.
  std::error_code made;
  std::filesystem::create_directories(out, made);
  if (!std::filesystem::is_directory(out)) {
    std::fprintf(stderr, "sf_report_charts: --out %s: not a folder%s%s\n", out.c_str(), made ? ": " : "",
                 made ? made.message().c_str() : "");
    return 2;
  }
  const std::pair<const reportcharts::GroupedBars*, const char*> charts[] = {{&*rounds, "rounds.png"},
                                                                              {&*time, "enemy-time.png"}};
  for (const auto& [chart, name] : charts) {
    reportcharts::ChartCanvas canvas(960, 540);
    if (!canvas.HasFont()) std::fprintf(stderr, "sf_report_charts: no system font; the charts have no text\n");
    chart->Draw(canvas);
    const std::string path = (std::filesystem::path(out) / name).string();
    if (!canvas.Write(path, &error)) {
      std::fprintf(stderr, "sf_report_charts: %s\n", error.c_str());
      return 2;
    }
    std::printf("wrote %s\n", path.c_str());
  }
  return 0;
}
