#pragma once
// Ticks a benchmark's iterations, one game frame each, timing every frame on its own. Reports
// the allocations per frame, the enemies in the world, and the median, 99th and 99.9th percentile
// and the worst frame time (microseconds) as counters. `beforeFrame` runs before each tick, inside the timed
// part (keep it to a few field writes); `afterFrame` runs after each tick, outside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/game/PlayingGame.h"
#include "engine/core/World.h"

namespace sfbench {

template <typename BeforeFrame, typename AfterFrame>
void TimedFrames(benchmark::State& state, PlayingGame& playing, BeforeFrame beforeFrame, AfterFrame afterFrame) {
  engine::World& world = playing.world();
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  const long long allocationsBefore = AllocationCount();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    beforeFrame();
    world.Tick(kStep);
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    afterFrame();
  }
  const long long allocations = AllocationCount() - allocationsBefore;
  state.counters["allocations/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["enemies"] = playing.enemies();
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  auto at = [&](double fraction) {
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(micros.size() - 1) + 0.5);
    return micros[std::min(index, micros.size() - 1)];
  };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["p999_us"] = at(0.999);
  state.counters["max_us"] = micros.back();  // the single worst frame: a spike shows here
}

template <typename BeforeFrame>
void TimedFrames(benchmark::State& state, PlayingGame& playing, BeforeFrame beforeFrame) {
  TimedFrames(state, playing, beforeFrame, [] {});
}

inline void TimedFrames(benchmark::State& state, PlayingGame& playing) {
  TimedFrames(state, playing, [] {}, [] {});
}

}  // namespace sfbench
