/*
 * Collects median CPU times while the library reports its runs, then prints one line per pair and
 * argument once everything has run. ReportRuns fills the tables keyed by function name and
 * arguments, and Finalize joins the two sides of each pair on equal arguments. RunWithRatios
 * prepares the command line so that medians exist, and passes the reporter to the library.
 */
#include "bench/common/PairedRatio.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace sfbench {

void PairedRatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    const Key key{run.run_name.function_name, run.run_name.args};
    if (std::find(seen_.begin(), seen_.end(), key) == seen_.end()) seen_.push_back(key);
    if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
      // The time is in the benchmark's own unit, so both sides of a pair must be registered with
      // the same one or the ratio is meaningless.
      medians_[key] = run.GetAdjustedCPUTime();
      repetitions_[key] = static_cast<long>(run.repetitions);
    }
  }
  ConsoleReporter::ReportRuns(runs);
}

void PairedRatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::ostream& out = GetOutputStream();
  for (const BenchmarkPair& pair : pairs_) {
    // Every argument both sides ran with, in the order they ran.
    for (const Key& key : seen_) {
      if (key.first != pair.ours || std::find(seen_.begin(), seen_.end(), Key{pair.theirs, key.second}) == seen_.end())
        continue;
      const std::string& arg = key.second;
      const std::string name = pair.label + (arg.empty() ? "" : " at " + arg);
      const auto ours = medians_.find(key), theirs = medians_.find({pair.theirs, arg});
      // A side without a median counts as one run. That is below kMinRepetitions, so the test
      // below short-circuits before it can dereference a missing entry.
      const long runs = ours == medians_.end() || theirs == medians_.end()
                            ? 1
                            : std::min(repetitions_.at(key), repetitions_.at({pair.theirs, arg}));
      if (runs < kMinRepetitions || theirs->second <= 0) {
        out << fmt::format("{}: no ratio from fewer than {} runs (--benchmark_repetitions)\n", name, kMinRepetitions);
        continue;
      }
      // Above 1 our side is slower: 3.0 against 2.0 prints 1.50x.
      std::string line = fmt::format("{}: {:.2f}x (medians of {} runs)", name, ours->second / theirs->second, runs);
      if (pair.budget > 0) line += fmt::format(", budget {:.2f}x", pair.budget);
      out << line << '\n';
    }
  }
}

int RunWithRatios(int argc, char** argv, std::vector<BenchmarkPair> pairs) {
  std::vector<char*> args(argv, argv + argc);
  bool repetitionsGiven = false;
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]).starts_with("--benchmark_repetitions")) repetitionsGiven = true;
  std::string repetitions = fmt::format("--benchmark_repetitions={}", kDefaultRepetitions);
  // Goes right after the program name. Only a pointer is stored, so the string must outlive
  // Initialize.
  if (!repetitionsGiven) args.insert(args.begin() + 1, repetitions.data());
  int count = static_cast<int>(args.size());
  // Added after count is taken, so the terminating null is not counted as an argument.
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  PairedRatioReporter reporter(std::move(pairs));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace sfbench
