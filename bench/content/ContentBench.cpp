// Costs of content: building and letting in a scene of many objects and template instances
// (parsed documents cached, as on a reload), reading the same scene from text, and the frame
// cost of an idle scene manager, which must allocate nothing.
#include <benchmark/benchmark.h>

#include "bench/common/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "TestTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTypes.h"
#include "engine/content/MemoryContentSource.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using namespace engine;
using namespace engine::testing;

// An arena of `enemies` template instances with overrides and `props` plain objects that refer
// to each other.
std::string ArenaScene(int enemies, int props) {
  std::string objects;
  for (int i = 0; i < enemies; ++i)
    objects += R"({"template": "templates/Enemy", "name": "Enemy)" + std::to_string(i) +
               R"(", "transform": {"position": [1, 0, 2]}, "overrides": {"hp": {"max": 120}}},)";
  for (int i = 0; i < props; ++i)
    objects += R"({"name": "Prop", "id": "p)" + std::to_string(i) + R"(", "components": [{"type": "AllKinds",
        "settings": {"count": 3, "v3": [1, 2, 3], "tier": "Hard", "mask": ["Player", "Enemy"], "object": "p0",
                     "wave": {"count": 2, "mandatory": [{"template": "templates/Enemy", "id": "brain"}]}}}]},)";
  objects += R"({"name": "Player", "tag": "Player"})";
  return R"({"kind": "scene", "objects": [)" + objects + "]}";
}

struct Bench {
  TypeRegistry types;
  AssetLoaderRegistry loaders;
  World world{types};
  MemoryContentSource* files = nullptr;
  std::unique_ptr<ContentLibrary> library;
  std::unique_ptr<SceneManager> scenes;

  explicit Bench(int enemies, int props) {
    SetConsoleLogging(false);
    RegisterTestTypes(types, loaders);
    RegisterContentTypes(types);
    auto source = std::make_unique<MemoryContentSource>();
    files = source.get();
    files->Set("layers.json", R"({"layers": {"Default": 0, "IgnoreRaycast": 2, "Player": 8, "Enemy": 9},
                                  "ignoreRaycast": "IgnoreRaycast"})");
    files->Set("build.json", R"({"scenes": [{"name": "Arena", "index": 0}]})");
    files->Set("stats/Grunt.json", R"({"kind": "asset", "type": "EnemyStats", "settings": {"speed": 2}})");
    files->Set("templates/Enemy.json", R"({"kind": "template", "root": {"name": "Enemy", "tag": "Enemy",
        "components": [{"type": "Health", "id": "hp"}, {"type": "EnemyBrain", "id": "brain",
                        "settings": {"eyes": "eyes", "stats": "stats/Grunt", "tint": "#FF0000"}}],
        "children": [{"name": "Eyes", "id": "eyes"}, {"name": "Gun", "children": [{"name": "Muzzle"}]}]}})");
    files->Set("scenes/Arena.json", ArenaScene(enemies, props));
    library = std::make_unique<ContentLibrary>(world, std::move(source), loaders);
    ContentErrors errors;
    library->LoadSettings(errors);
    scenes = std::make_unique<SceneManager>(world, *library);
  }
  ~Bench() {
    scenes.reset();
    library.reset();
  }
};

// A reload and its first frame: the document is cached, so this is building, adopting, hooks,
// unloading the previous copy and one frame.
void BM_ReloadArena(benchmark::State& state) {
  Bench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
  ContentErrors errors;
  for (auto _ : state) {
    if (!b.scenes->LoadSceneNow("Arena", LoadSceneMode::Single, errors)) state.SkipWithError("load failed");
    b.world.Tick(1.0 / 60.0);  // the frame after a load (start pass, list compaction)
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 5);  // objects per load, roughly
}
BENCHMARK(BM_ReloadArena)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// A first load: reading and checking the text, then building.
void BM_FirstLoadArena(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto b = std::make_unique<Bench>(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
    ContentErrors errors;
    state.ResumeTiming();
    if (!b->scenes->LoadSceneNow("Arena", LoadSceneMode::Single, errors)) state.SkipWithError("load failed");
    state.PauseTiming();
    b.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstLoadArena)->Arg(200)->Unit(benchmark::kMillisecond);

// A frame with the scene manager idle allocates nothing.
void BM_IdleFrameWithSceneManager(benchmark::State& state) {
  Bench b(10, 10);
  ContentErrors errors;
  b.scenes->LoadSceneNow("Arena", LoadSceneMode::Single, errors);
  for (int i = 0; i < 10; ++i) b.world.Tick(1.0 / 60.0);
  long allocations = 0;
  for (auto _ : state) {
    const long before = sfbench::AllocationCount();
    b.world.Tick(1.0 / 60.0);
    allocations += sfbench::AllocationCount() - before;
  }
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  if (allocations != 0) state.SkipWithError("an idle frame allocated");
}
BENCHMARK(BM_IdleFrameWithSceneManager);

}  // namespace

BENCHMARK_MAIN();
