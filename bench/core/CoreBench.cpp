// Frame costs of the engine core: updating components, routine resumptions, delayed calls, and
// a counted-allocation check that a steady frame allocates nothing.
#include <benchmark/benchmark.h>

#include "bench/common/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace {

using namespace engine;

// The component under test. Its two hooks do a few float operations, so frame times show mainly
// what the engine spends on calling them.
class Spinner : public Component {
 public:
  float angle = 0.0f;
  int pings = 0;
  void OnUpdate() override { angle += world().time().deltaTime() * 90.0f; }
  void OnFixedStep() override { angle -= 0.001f; }
  void Ping() { ++pings; }
  // Invoke and InvokeRepeating name the method by this string, so the callers below must spell it
  // the same way.
  static void Register(TypeRegistry& r) { r.Component<Spinner>("Spinner").Method("Ping", &Spinner::Ping); }
};

struct BenchWorld {
  TypeRegistry registry;
  // Built from the registry, so it has to stay declared after it: members are initialised in
  // declaration order.
  World world{registry};
  BenchWorld() {
    Spinner::Register(registry);
    world.CreateScene("Bench", 0);
  }
  Spinner& Add(int i) {
    GameObject& o = world.CreateObject("spinner" + std::to_string(i));
    // The cast holds because the component handed over on this very line is a Spinner.
    return static_cast<Spinner&>(o.AddComponent(std::make_unique<Spinner>(), typeid(Spinner)));
  }
};

void BM_Frame_1000UpdatingComponents(benchmark::State& state) {
  BenchWorld b;
  for (int i = 0; i < 1000; ++i) b.Add(i);
  // One tick before the loop keeps the start pass of the new components out of the measurement.
  b.world.Tick(1.0 / 60.0);
  for (auto _ : state) b.world.Tick(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame_1000UpdatingComponents);

// It never finishes, so the number of waiting routines stays constant and every tick has the same
// number to resume.
Routine Forever() {
  for (;;) co_await NextFrame{};
}

void BM_RoutineResumptions_10000(benchmark::State& state) {
  BenchWorld b;
  Spinner& owner = b.Add(0);
  // One component owns all the routines, so updating components adds next to nothing to the
  // measured time.
  for (int i = 0; i < 10000; ++i) owner.StartRoutine(Forever());
  b.world.Tick(1.0 / 60.0);
  for (auto _ : state) b.world.Tick(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_RoutineResumptions_10000);

void BM_DelayedCalls_1000DueInOneFrame(benchmark::State& state) {
  BenchWorld b;
  std::vector<Spinner*> spinners;
  for (int i = 0; i < 1000; ++i) spinners.push_back(&b.Add(i));
  b.world.Tick(1.0 / 60.0);
  for (auto _ : state) {
    state.PauseTiming();
    // Queuing happens with the timer paused. The timed tick covers delivering the calls, and also
    // the ordinary update of the 1000 spinners.
    for (Spinner* s : spinners) s->Invoke("Ping", 0.0f);
    state.ResumeTiming();
    b.world.Tick(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DelayedCalls_1000DueInOneFrame);

// A steady frame (updates, fixed steps, waiting routines, a repeating call) allocates nothing.
void BM_SteadyFrameAllocations(benchmark::State& state) {
  BenchWorld b;
  for (int i = 0; i < 200; ++i) b.Add(i);
  // 999 only ends up in the object's name, clear of the names 0 to 199 used above.
  Spinner& owner = b.Add(999);
  for (int i = 0; i < 100; ++i) owner.StartRoutine(Forever());
  // The period equals the tick length, so the repeating call keeps coming due while frames are
  // counted.
  owner.InvokeRepeating("Ping", 0.0f, 1.0f / 60.0f);
  // Ten uncounted ticks take in the start pass and the first growth of the containers.
  for (int i = 0; i < 10; ++i) b.world.Tick(1.0 / 60.0);
  long before = sfbench::AllocationCount();
  long frames = 0;
  for (auto _ : state) {
    b.world.Tick(1.0 / 60.0);
    ++frames;
  }
  long allocations = sfbench::AllocationCount() - before;
  state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
  if (allocations != 0) state.SkipWithError("a steady frame allocated memory");
}
BENCHMARK(BM_SteadyFrameAllocations);

}  // namespace

BENCHMARK_MAIN();
