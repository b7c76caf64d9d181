/*
 * Turns finished run records into a JSON report, its text form and a short summary. ToJson groups
 * the runs by world, adds each group up and then appends every run in full through RunJson;
 * Squads, TimeShares and Counts build the nested parts for both levels. Summary takes its figures
 * from that JSON instead of adding them up again, so a key renamed or retyped in the builders must
 * be changed there too. Sums are made on unrounded values, and rounding happens as the figures are
 * written out.
 */
#include "game/bot/AutoplayReport.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

namespace InputSystem {

namespace {

using Json = nlohmann::ordered_json;

// Scales up, rounds and scales back: 2.34567 with 2 decimals becomes 234.567, then 235, then 2.35.
// Halves round away from zero.
double Rounded(double value, int decimals = 3) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

// A whole of zero gives 0 instead of a division by zero, so a kind with no time alive still gets
// valid numbers. 3 of 8 seconds gives 0.375.
double Share(double part, double whole) { return whole > 0.0 ? Rounded(part / whole) : 0.0; }

Json Counts(const std::map<std::string, int>& counts) {
  // Starting from an explicit object makes an empty map come out as {} and not as null. The keys
  // follow the map's sorted order, which this JSON type keeps.
  Json out = Json::object();
  for (const auto& [key, value] : counts) out[key] = value;
  return out;
}

Json TimeShares(const std::map<std::string, EnemyTime>& byKind) {
  Json out = Json::object();
  // The total is built from seconds, not from the kinds' shares, so kinds that live longer weigh
  // more. With 5 of 10 seconds in cover for one kind and 9 of 90 for another, the share is 14 /
  // 100 = 0.14, not the mean of 0.5 and 0.1.
  EnemyTime all;
  for (const auto& [kind, t] : byKind) {
    out[kind] = Json{{"aliveSeconds", Rounded(t.alive, 2)},
                     {"inCover", Share(t.inCover, t.alive)},
                     {"atAttackPosition", Share(t.atAttack, t.alive)},
                     {"moving", Share(t.moving, t.alive)},
                     {"shooting", Share(t.shooting, t.alive)}};
    all.alive += t.alive;
    all.inCover += t.inCover;
    all.atAttack += t.atAttack;
    all.moving += t.moving;
    all.shooting += t.shooting;
  }
  // Written even when there are no kinds at all, because Summary reads this entry for every world.
  out["all"] = Json{{"aliveSeconds", Rounded(all.alive, 2)},
                    {"inCover", Share(all.inCover, all.alive)},
                    {"atAttackPosition", Share(all.atAttack, all.alive)},
                    {"moving", Share(all.moving, all.alive)},
                    {"shooting", Share(all.shooting, all.alive)}};
  return out;
}

Json Squads(const SquadFigures& squads) {
  // An explicit array, so that no stuck enemies gives [] and not null.
  Json stuck = Json::array();
  for (const StuckEnemy& s : squads.stuck)
    stuck.push_back(Json{{"kind", s.kind},
                         {"round", s.round},
                         {"where", Json::array({Rounded(s.where.x, 2), Rounded(s.where.y, 2), Rounded(s.where.z, 2)})}});
  return Json{{"timeShares", TimeShares(squads.timeByKind)},
              {"flankSearches", squads.flankSearches},
              {"flankRoutesFound", squads.flankRoutes},
              {"flankRoutesWalked", squads.flankRoutesWalked},
              {"grenadesThrown", squads.grenadesThrown},
              {"grenadeHits", squads.grenadeHits},
              {"shieldsRaised", squads.shieldsRaised},
              {"lastSurvivorPushes", squads.pushes},
              {"stuckEnemies", static_cast<int>(squads.stuck.size())},
              {"stuck", stuck}};
}

void Add(std::map<std::string, int>& into, const std::map<std::string, int>& from) {
  // A key not yet in the target starts at 0, so kinds or weapons seen in only some of the runs
  // need no special case.
  for (const auto& [key, value] : from) into[key] += value;
}

}  // namespace

// Writes one run on its own, with its rounds and perks in the order in which they were recorded.
// Both lists start as arrays, so a run that ended before its first round still has them as [].
Json AutoplayReport::RunJson(const RunRecord& run) {
  Json rounds = Json::array();
  for (const RoundRecord& r : run.rounds)
    rounds.push_back(Json{{"round", r.round},
                          {"level", r.level},
                          {"seconds", Rounded(r.seconds, 2)},
                          {"kills", r.kills},
                          {"cashEarned", r.cashEarned},
                          {"cleared", r.cleared}});
  Json perks = Json::array();
  for (const std::string& perk : run.perksBought) perks.push_back(perk);
  return Json{{"world", run.world},
              {"seed", run.seed},
              {"botSkill", Rounded(run.skill, 2)},
              {"roundsReached", run.roundsReached},
              {"gameSeconds", Rounded(run.gameSeconds, 2)},
              {"rounds", rounds},
              {"kills", run.Kills()},
              {"enemyDeathsByKind", Counts(run.enemyDeathsByKind)},
              {"killsByWeapon", Counts(run.killsByWeapon)},
              {"killedBy", Json{{"kind", run.killedByKind}, {"weapon", run.killedByWeapon}}},
              {"shotsFired", run.shotsFired},
              {"shotsHit", run.shotsHit},
              {"accuracy", Rounded(run.Accuracy())},
              {"cashEarned", run.cashEarned},
              {"cashSpent", run.cashSpent},
              {"heals", run.heals},
              {"perksBought", perks},
              {"stars", run.stars},
              {"experience", run.experience},
              {"stuckRound", run.stuckRound},
              {"squads", Squads(run.squads)}};
}

Json AutoplayReport::ToJson(const std::vector<RunRecord>& runs) {
  // Holds pointers into the caller's vector, which stays unchanged for the length of this call, so
  // no record is copied. The map also puts the worlds in name order.
  std::map<std::string, std::vector<const RunRecord*>> byWorld;
  for (const RunRecord& run : runs) byWorld[run.world].push_back(&run);
  Json worlds = Json::object();
  for (const auto& [world, list] : byWorld) {
    // A scratch record for the world's totals, so that Kills and Accuracy can be asked of the sums
    // as they are of a single run. Figures that become means, or that the record has no field for,
    // are kept in the locals beside it.
    RunRecord sum;
    int roundsPlayed = 0, best = 0, stuckRounds = 0;
    double roundSeconds = 0.0, reached = 0.0, stars = 0.0;
    std::map<std::string, int> perks, killedBy;
    for (const RunRecord* run : list) {
      reached += run->roundsReached;
      best = std::max(best, run->roundsReached);
      for (const RoundRecord& r : run->rounds) {
        roundSeconds += r.seconds;
        // Counts the rounds that were recorded, not roundsReached, so the seconds are divided by
        // the rounds they came from: 8 rounds lasting 400 seconds in all give 50 per round.
        ++roundsPlayed;
      }
      Add(sum.enemyDeathsByKind, run->enemyDeathsByKind);
      Add(sum.killsByWeapon, run->killsByWeapon);
      sum.shotsFired += run->shotsFired;
      sum.shotsHit += run->shotsHit;
      sum.cashEarned += run->cashEarned;
      sum.cashSpent += run->cashSpent;
      sum.heals += run->heals;
      sum.experience += run->experience;
      stars += run->stars;
      stuckRounds += run->stuckRound ? 1 : 0;
      for (const std::string& perk : run->perksBought) ++perks[perk];
      // A run with no killer named, such as one that failed before any death, is left out, so
      // these counts can add up to less than the number of runs. A round the pilot ended as stuck
      // appears as "none / stuck round".
      if (!run->killedByKind.empty()) ++killedBy[run->killedByKind + " / " + run->killedByWeapon];
      for (const auto& [kind, t] : run->squads.timeByKind) {
        // Only seconds are added here; the shares are worked out later from the sums, in
        // TimeShares.
        EnemyTime& into = sum.squads.timeByKind[kind];
        into.alive += t.alive;
        into.inCover += t.inCover;
        into.atAttack += t.atAttack;
        into.moving += t.moving;
        into.shooting += t.shooting;
      }
      sum.squads.flankSearches += run->squads.flankSearches;
      sum.squads.pushes += run->squads.pushes;
      sum.squads.flankRoutes += run->squads.flankRoutes;
      sum.squads.flankRoutesWalked += run->squads.flankRoutesWalked;
      sum.squads.grenadesThrown += run->squads.grenadesThrown;
      sum.squads.grenadeHits += run->squads.grenadeHits;
      sum.squads.shieldsRaised += run->squads.shieldsRaised;
      // Joins the lists of all the world's runs. An entry keeps its round but not its run, so the
      // per-run part of the report is the place to trace one back.
      sum.squads.stuck.insert(sum.squads.stuck.end(), run->squads.stuck.begin(), run->squads.stuck.end());
    }
    // Cannot be zero, since a world enters the map only together with a run.
    const double n = static_cast<double>(list.size());
    // Rounds reached and stars are means per run, while kills, cash, heals and experience are
    // totals, so worlds with different numbers of runs do not compare directly on those. Accuracy
    // comes from the summed shots and is not a mean of the runs' accuracies.
    worlds[world] = Json{{"runs", static_cast<int>(list.size())},
                                        {"roundsReachedMean", Rounded(reached / n, 2)},
                                        {"roundsReachedBest", best},
                                        {"secondsPerRound", roundsPlayed ? Rounded(roundSeconds / roundsPlayed, 2) : 0.0},
                                        {"kills", sum.Kills()},
                                        {"enemyDeathsByKind", Counts(sum.enemyDeathsByKind)},
                                        {"killsByWeapon", Counts(sum.killsByWeapon)},
                                        {"botDeathsBy", Counts(killedBy)},
                                        {"accuracy", Rounded(sum.Accuracy())},
                                        {"cashEarned", sum.cashEarned},
                                        {"cashSpent", sum.cashSpent},
                                        {"heals", sum.heals},
                                        {"perksBought", Counts(perks)},
                                        {"starsMean", Rounded(stars / n, 2)},
                                        {"experience", sum.experience},
                                        {"stuckRounds", stuckRounds},
                                        {"squads", Squads(sum.squads)}};
  }
  // The runs keep the caller's order, unlike the worlds, which are sorted by name.
  Json all = Json::array();
  for (const RunRecord& run : runs) all.push_back(RunJson(run));
  return Json{{"runs", all}, {"worlds", worlds}};
}

// The 2 is the indent width, which also puts each entry on a line of its own. dump throws if a
// string is not valid UTF-8.
std::string AutoplayReport::Text(const std::vector<RunRecord>& runs) { return ToJson(runs).dump(2) + "\n"; }

std::string AutoplayReport::Summary(const std::vector<RunRecord>& runs) {
  const Json report = ToJson(runs);
  std::string out = fmt::format("autoplay: {} run{}\n", runs.size(), runs.size() == 1 ? "" : "s");
  // No runs means no worlds, and the text is then just the heading line.
  for (const auto& [world, w] : report["worlds"].items()) {
    // The report is const here, and a const lookup does not add a missing key but is undefined for
    // one, so every key read below must be one that ToJson writes.
    const auto& shares = w["squads"]["timeShares"]["all"];
    // Accuracy is stored as a fraction with three decimals and shown as a whole percentage: 0.437
    // prints as 44%. Cash is shown as spent, then earned.
    out += fmt::format(
        "  {:<10} runs {:>3}  rounds mean {:>5.2f} best {:>2}  {:>5.1f} s/round  kills {:>4}  accuracy {:>4.0f}%  "
        "cash {}/{}  stars {:.1f}\n",
        world, w["runs"].get<int>(), w["roundsReachedMean"].get<double>(), w["roundsReachedBest"].get<int>(),
        w["secondsPerRound"].get<double>(), w["kills"].get<int>(), w["accuracy"].get<double>() * 100.0,
        w["cashSpent"].get<int>(), w["cashEarned"].get<int>(), w["starsMean"].get<double>());
    // The three flank figures are searches, routes found and routes walked, in that order. The
    // arguments must keep the order of the placeholders, as most are plain numbers and a swap
    // would go unnoticed.
    out += fmt::format(
        "             enemy time: cover {:.0f}%  attack {:.0f}%  moving {:.0f}%  shooting {:.0f}%  grenades {} "
        "({} hit)  shields {}  pushes {}  flanks {}/{}/{}  stuck {}  stuck rounds {}\n",
        shares["inCover"].get<double>() * 100.0, shares["atAttackPosition"].get<double>() * 100.0,
        shares["moving"].get<double>() * 100.0, shares["shooting"].get<double>() * 100.0,
        w["squads"]["grenadesThrown"].get<int>(), w["squads"]["grenadeHits"].get<int>(),
        w["squads"]["shieldsRaised"].get<int>(), w["squads"]["lastSurvivorPushes"].get<int>(),
        w["squads"]["flankSearches"].get<int>(), w["squads"]["flankRoutesFound"].get<int>(),
        w["squads"]["flankRoutesWalked"].get<int>(), w["squads"]["stuckEnemies"].get<int>(), w["stuckRounds"].get<int>());
  }
  return out;
}

}  // namespace InputSystem
