#pragma once
// AutoplayReport: the JSON report and the terminal summary of a set of autoplay runs. The
// report holds every run's record ("runs") and, per world, the figures over its runs
// ("worlds"): rounds reached, time per round, enemy deaths by kind, kills by weapon, accuracy,
// cash earned and spent, perks bought, stars, experience, and the squads' figures (shares of
// enemy time in cover, at attack positions, moving and shooting by kind, flank searches, routes
// found and walked, grenades and their hits, shields raised, pushes of last survivors, stuck
// enemies with where). Keys keep their order and numbers are rounded to a fixed count of
// decimals, so the same runs always give the same text.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/bot/RunRecord.h"

namespace InputSystem {

class AutoplayReport {
 public:
  static nlohmann::ordered_json RunJson(const RunRecord& run);
  static nlohmann::ordered_json ToJson(const std::vector<RunRecord>& runs);
  // The report's text: ToJson dumped with two-space indents and a final newline.
  static std::string Text(const std::vector<RunRecord>& runs);
  // A few lines per world for the terminal.
  static std::string Summary(const std::vector<RunRecord>& runs);
};

}  // namespace InputSystem
