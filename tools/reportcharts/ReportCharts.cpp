/*
 * Loads autoplay reports and reduces their runs to chart data. LoadReport checks only the outer
 * shape, an object with a "runs" list, and the two chart builders rely on that while checking each
 * run's fields themselves. Both builders first accumulate sums in ordered maps over all reports,
 * then divide once to fill the rows, so runs from several files count together. The first bad
 * field ends the work with its place in `error`.
 */
#include "tools/reportcharts/ReportCharts.h"

#include <array>
#include <fstream>
#include <map>
#include <sstream>

#include <fmt/format.h>

namespace reportcharts {

namespace {

using Json = nlohmann::json;
using Reports = std::vector<std::pair<std::string, Json>>;

// The worlds in menu order; a world the game does not know goes after them.
constexpr std::array<const char*, 5> kWorldOrder = {"Simulation", "Facility", "Surface", "Space", "Ruin"};

int WorldRank(const std::string& world) {
  for (std::size_t i = 0; i < kWorldOrder.size(); ++i)
    if (world == kWorldOrder[i]) return static_cast<int>(i);
  // Unknown worlds share rank 5; the name beside the rank in the map key keeps them apart and
  // sorts them alphabetically.
  return static_cast<int>(kWorldOrder.size());
}

// `run[key]` as a number, or nullopt with `error` naming the place.
std::optional<double> Number(const Json& run, const std::string& key, const std::string& where, std::string& error) {
  const auto found = run.find(key);
  // Integers and floating-point numbers both pass; a number written as a string does not.
  if (found == run.end() || !found->is_number()) {
    error = fmt::format("{}/{}: a number is needed", where, key);
    return std::nullopt;
  }
  return found->get<double>();
}

}  // namespace

std::optional<Json> LoadReport(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot be read", path);
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, a syntax error yields a discarded value, tested next.
  Json report = Json::parse(text.str(), nullptr, false);
  if (report.is_discarded()) {
    error = fmt::format("{}: not JSON", path);
    return std::nullopt;
  }
  // The order matters: indexing a non-object by key throws, and indexing this mutable object with
  // a missing key would add a null entry. An empty list passes and leads to a chart without
  // groups.
  if (!report.is_object() || !report.contains("runs") || !report["runs"].is_array()) {
    error = fmt::format("{}: /runs: a list of runs is needed", path);
    return std::nullopt;
  }
  return report;
}

std::optional<GroupedBars> RoundsByWorldAndSkill(const Reports& reports, std::string& error) {
  std::map<std::pair<int, std::string>, std::map<double, std::pair<double, int>>> sums;  // world -> skill -> sum, n
  // Collects the skills seen in any world, so that each world's row has the same columns in the
  // same ascending order as the series names.
  std::map<double, bool> skills;
  for (const auto& [path, report] : reports) {
    // `report` is const here, and a const lookup does not create a missing key, so "runs" must
    // already be present, as LoadReport ensures.
    const Json& runs = report["runs"];
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const std::string where = fmt::format("{}: /runs/{}", path, i);
      const Json& run = runs[i];
      if (!run.is_object() || !run.contains("world") || !run["world"].is_string()) {
        error = where + "/world: a world's name is needed";
        return std::nullopt;
      }
      const std::optional<double> skill = Number(run, "botSkill", where, error);
      // Skipped when the skill failed, so `error` still names botSkill, and one test of `rounds`
      // covers both fields.
      const std::optional<double> rounds = skill ? Number(run, "roundsReached", where, error) : std::nullopt;
      if (!rounds) return std::nullopt;
      const std::string world = run["world"].get<std::string>();
      // A new cell starts at zero sum and zero count. Runs reaching rounds 4 and 7 at one skill
      // leave 11 and 2, a mean of 5.5.
      auto& cell = sums[{WorldRank(world), world}][*skill];
      cell.first += *rounds;
      cell.second += 1;
      skills[*skill] = true;
    }
  }
  GroupedBars chart;
  chart.title = "Rounds reached per world and bot skill (mean over runs)";
  chart.yLabel = "round";
  for (const auto& [skill, unused] : skills) chart.series.push_back(fmt::format("skill {:g}", skill));
  for (const auto& [world, bySkill] : sums) {
    chart.groups.push_back(world.second);
    std::vector<double> row;
    for (const auto& [skill, unused] : skills) {
      const auto cell = bySkill.find(skill);
      // A world never played at this skill gets 0, which keeps the later columns lined up with
      // their series.
      row.push_back(cell == bySkill.end() || cell->second.second == 0 ? 0.0 : cell->second.first / cell->second.second);
    }
    chart.values.push_back(row);
  }
  return chart;
}

std::optional<GroupedBars> EnemyTimeByKind(const Reports& reports, std::string& error) {
  // Each pair holds the key in the report and the legend's wording. The position in this array
  // also indexes the weighted sums and the chart's series, so all three follow its order.
  static constexpr std::array<std::pair<const char*, const char*>, 4> kShares = {
      {{"inCover", "in cover"}, {"atAttackPosition", "at attack position"}, {"moving", "moving"}, {"shooting", "shooting"}}};
  std::map<std::string, std::pair<double, std::array<double, 4>>> byKind;  // alive seconds, share x seconds
  for (const auto& [path, report] : reports) {
    const Json& runs = report["runs"];
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const std::string where = fmt::format("{}: /runs/{}/squads/timeShares", path, i);
      const Json* shares = nullptr;
      // Each level is checked before the next is indexed, because the const lookups need the key
      // to exist.
      if (runs[i].is_object() && runs[i].contains("squads") && runs[i]["squads"].is_object() &&
          runs[i]["squads"].contains("timeShares") && runs[i]["squads"]["timeShares"].is_object())
        shares = &runs[i]["squads"]["timeShares"];
      if (!shares) {
        error = where + ": the enemies' time shares are needed";
        return std::nullopt;
      }
      for (const auto& [kind, figures] : shares->items()) {
        // The "all" entry gets no group of its own and its figures are not checked.
        if (kind == "all") continue;
        const std::string at = where + "/" + kind;
        if (!figures.is_object()) {
          error = at + ": an object is needed";
          return std::nullopt;
        }
        const std::optional<double> alive = Number(figures, "aliveSeconds", at, error);
        if (!alive) return std::nullopt;
        auto& cell = byKind[kind];
        cell.first += *alive;
        for (std::size_t s = 0; s < kShares.size(); ++s) {
          const std::optional<double> share = Number(figures, kShares[s].first, at, error);
          if (!share) return std::nullopt;
          // Weighting by time alive lets long runs count for more: a share of 0.2 over 100 seconds
          // and 0.6 over 300 add up to 200 of 400 seconds, which is 50%, where a plain mean would
          // say 40%.
          cell.second[s] += *share * *alive;
        }
      }
    }
  }
  GroupedBars chart;
  chart.title = "Share of enemy time by kind (percent of time alive)";
  chart.yLabel = "%";
  // A set maximum makes Draw use a fixed axis of 0 to 100 instead of fitting one to the values.
  chart.yMax = 100.0;
  chart.decimals = 0;
  for (const auto& share : kShares) chart.series.emplace_back(share.second);
  for (const auto& [kind, cell] : byKind) {
    chart.groups.push_back(kind);
    std::vector<double> row;
    // A kind with no time alive in any run shows 0 rather than dividing by zero.
    for (const double weighted : cell.second) row.push_back(cell.first > 0.0 ? 100.0 * weighted / cell.first : 0.0);
    chart.values.push_back(row);
  }
  return chart;
}

}  // namespace reportcharts
