#pragma once
// Ratios of paired benchmarks (our layer against the same work straight through the library),
// printed after the usual table. A ratio comes only from the medians of repeated runs: one run
// of either side is noisy enough to cross a budget line on its own. RunWithRatios makes
// kDefaultRepetitions runs of every benchmark unless the command line names its own
// --benchmark_repetitions; with fewer than kMinRepetitions it prints why no ratio is shown.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sfbench {

struct BenchmarkPair {
  std::string ours;    // function name of our side, e.g. "BM_Raycast_Engine"
  std::string theirs;  // function name of the library's side, e.g. "BM_Raycast_Bullet"
  std::string label;   // what the line calls the ratio, e.g. "Raycast overhead over raw Bullet"
  double budget = 0;   // printed beside the ratio when above 0
};

class PairedRatioReporter : public benchmark::ConsoleReporter {
 public:
  static constexpr int kMinRepetitions = 3;

  explicit PairedRatioReporter(std::vector<BenchmarkPair> pairs) : pairs_(std::move(pairs)) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  using Key = std::pair<std::string, std::string>;  // function name, arguments ("" for none)
  std::vector<BenchmarkPair> pairs_;
  std::vector<Key> seen_;          // every benchmark run, by name and arguments, in run order
  std::map<Key, double> medians_;  // CPU time of the median aggregate
  std::map<Key, long> repetitions_;
};

inline constexpr int kDefaultRepetitions = 5;

// Initialises the library (adding --benchmark_repetitions=kDefaultRepetitions when the command
// line has none), runs the chosen benchmarks and prints the ratios of `pairs`. The exit status.
int RunWithRatios(int argc, char** argv, std::vector<BenchmarkPair> pairs);

}  // namespace sfbench
