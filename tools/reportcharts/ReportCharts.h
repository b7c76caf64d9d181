#pragma once
// ReportCharts: the autoplay reports' figures as charts: rounds reached per world and bot skill
// (the mean over the runs of each pair), and the shares of enemy time in cover, at attack
// positions, moving and shooting per enemy kind (weighted by the time each kind was alive).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/reportcharts/GroupedBars.h"

namespace reportcharts {

// A report read from `path`; nullopt with `error` ("path: reason") for a file that cannot be
// read, is not JSON, or lacks the runs list the charts need.
std::optional<nlohmann::json> LoadReport(const std::string& path, std::string& error);

// Nullopt with `error` ("path: /runs/3/roundsReached: reason") for a run the charts cannot read.
std::optional<GroupedBars> RoundsByWorldAndSkill(const std::vector<std::pair<std::string, nlohmann::json>>& reports,
                                                 std::string& error);
std::optional<GroupedBars> EnemyTimeByKind(const std::vector<std::pair<std::string, nlohmann::json>>& reports,
                                           std::string& error);

}  // namespace reportcharts
