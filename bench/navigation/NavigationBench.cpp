// Navigation costs: a crowd update (6, 12, 24 and 48 agents: the layer's fixed cost shows at
// small counts) and a path query through our layer and straight through Detour, configured
// alike, so the ratio is our overhead (printed from the medians of repeated runs); the cold
// build and cached load of an arena-sized mesh; and a counted-allocation check that a steady
// frame of walking agents allocates nothing (ours through operator new, Detour's through its
// allocator hook).
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/navigation/Crowd.h"
#include "engine/navigation/NavGeometrySource.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/RegisterNavigation.h"
#include "engine/navigation/SceneNavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshQuery.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include "bench/common/AllocationCounter.h"
#include "bench/common/PairedRatio.h"
#include <glm/gtc/matrix_transform.hpp>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Stands in for Detour's allocator while installed, adding its requests to the same total as
// operator new. Memory comes from malloc, so it must be paired with std::free. The lifetime hint
// is not used.
void* CountedDetourAlloc(std::size_t size, dtAllocHint) {
  sfbench::CountAllocation();
  return std::malloc(size);
}

}  // namespace

namespace {

using namespace engine;

constexpr float kStep = 1.0f / 60.0f;
// Crowd benchmarks simulate a fixed stretch of play (one minute), so every run covers the same
// frames: crowd steering is chaotic, and runs of different lengths see different traffic.
constexpr int kCrowdFrames = 3600;

// A 60 x 60 arena: floor, outer walls, two long inner walls with doorways, and a grid of
// pillars and crates, about the size and clutter of a game level.
NavGeometry MakeBenchArena() {
  NavGeometry g;
  auto box = [&g](float x, float y, float z, float hx, float hy, float hz) {
    g.AddBox(glm::translate(glm::mat4(1.0f), {x, y, z}), {hx, hy, hz});
  };
  box(0, -0.25f, 0, 30, 0.25f, 30);
  box(0, 1.5f, 30, 30, 1.5f, 0.3f);
  box(0, 1.5f, -30, 30, 1.5f, 0.3f);
  box(30, 1.5f, 0, 0.3f, 1.5f, 30);
  box(-30, 1.5f, 0, 0.3f, 1.5f, 30);
  for (float z : {-10.0f, 10.0f}) {
    box(-17, 1.5f, z, 13, 1.5f, 0.3f);  // doorways at x in [-4, -2] and [2, 4]
    box(0, 1.5f, z, 2, 1.5f, 0.3f);
    box(17, 1.5f, z, 13, 1.5f, 0.3f);
  }
  for (int i = -2; i <= 2; ++i) {
    for (int j = -2; j <= 2; ++j) {
      const float x = 10.0f * static_cast<float>(i) + 5.0f;
      const float z = 10.0f * static_cast<float>(j) + 5.0f;
      if ((i + j) % 2 == 0) {
        box(x, 1.5f, z, 0.6f, 1.5f, 0.6f);  // pillar
      } else {
        box(x, 0.5f, z, 1.0f, 0.5f, 0.8f);  // crate
      }
    }
  }
  return g;
}

// One source of settings for the shared mesh, the build and the cache, so that all of them work on
// the same mesh.
NavMeshSettings BenchSettings() { return NavMeshSettings{}; }

std::shared_ptr<const NavMesh> BenchMesh() {
  // Built on the first call and kept until the program ends. Callers must make that first call
  // outside their timed loop, or the build is counted as theirs.
  static const std::shared_ptr<const NavMesh> mesh = BuildNavMesh(MakeBenchArena(), BenchSettings()).mesh;
  return mesh;
}

// Deterministic points on the mesh, shared by both sides of each comparison.
class Targets {
 public:
  Targets() {
    std::optional<NavMeshQuery> query = NavMeshQuery::Create(BenchMesh());
    // The fixed seed makes every run produce the same points in the same order.
    std::uint32_t state = 12345u;
    // Counts accepted points, not attempts, so the loop relies on the mesh having walkable ground
    // within the sampled square.
    while (points_.size() < 512) {
      state = state * 1664525u + 1013904223u;
      // The upper 24 bits divided by 2 to the 24th give a value from 0 up to but not including 1,
      // which becomes -28 to 28, inside the outer walls at 30. A shifted value of 8388608 gives
      // 0.5 and so x 0.
      const float x = static_cast<float>(state >> 8) / 16777216.0f * 56.0f - 28.0f;
      state = state * 1664525u + 1013904223u;
      const float z = static_cast<float>(state >> 8) / 16777216.0f * 56.0f - 28.0f;
      // A point with no mesh within half a unit sideways is dropped. What is kept is the position
      // found on the mesh, not the random one.
      if (std::optional<glm::vec3> p = query->NearestPoint({x, 0.0f, z}, {0.5f, 2.0f, 0.5f})) {
        points_.push_back(*p);
      }
    }
  }
  // Wraps around, so callers can let their index grow for ever: 520 gives point 8.
  const glm::vec3& operator[](std::size_t i) const { return points_[i % points_.size()]; }

 private:
  std::vector<glm::vec3> points_;
};

const Targets& BenchTargets() {
  static const Targets targets;
  return targets;
}

void BM_Crowd_Engine(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Targets& targets = BenchTargets();
  std::unique_ptr<Crowd> crowd = Crowd::Create(BenchMesh());
  std::vector<std::unique_ptr<CrowdAgent>> agents;
  std::vector<std::size_t> next(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    agents.push_back(crowd->AddAgent(targets[static_cast<std::size_t>(i)]));
    next[static_cast<std::size_t>(i)] = static_cast<std::size_t>(i + count);
    agents.back()->SetDestination(targets[next[static_cast<std::size_t>(i)]]);
  }
  auto frame = [&] {
    crowd->Update(kStep);
    for (int i = 0; i < count; ++i) {
      CrowdAgent& agent = *agents[static_cast<std::size_t>(i)];
      if (agent.hasArrived()) {
        next[static_cast<std::size_t>(i)] += static_cast<std::size_t>(count);
        agent.SetDestination(targets[next[static_cast<std::size_t>(i)]]);
      }
    }
  };
  for (int warm = 0; warm < 120; ++warm) frame();
  for (auto _ : state) frame();
}
BENCHMARK(BM_Crowd_Engine)->Arg(6)->Arg(12)->Arg(24)->Arg(48)->Iterations(kCrowdFrames)->Unit(benchmark::kMicrosecond);

// The same crowd driven directly, set up as the engine sets up its walking agents of the default
// priority (50: avoidance band 4 and its weights, separation weight 1.0 x (0.5 + 50/99)) and
// judging arrival by the same rule, so both walk the same paths and the difference is our layer.
void BM_Crowd_Detour(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Targets& targets = BenchTargets();
  auto* mesh = const_cast<dtNavMesh*>(&BenchMesh()->detour());
  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
  crowd->init(64, 2.0f, mesh);
  const float yielding = 4.0f / 7.0f;
  dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
  avoidance.weightDesVel = 3.0f - 1.5f * yielding;
  avoidance.weightToi = 1.5f + 1.5f * yielding;
  crowd->setObstacleAvoidanceParams(0, &avoidance);
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(dtAllocNavMeshQuery(), dtFreeNavMeshQuery);
  query->init(mesh, 512);
  const float extents[3] = {10.0f, 10.0f, 10.0f};
  auto request = [&](int slot, const glm::vec3& target) {
    dtPolyRef ref = 0;
    float onMesh[3];
    query->findNearestPoly(&target.x, extents, crowd->getFilter(0), &ref, onMesh);
    crowd->requestMoveTarget(slot, ref, onMesh);
  };
  auto arrived = [](const dtCrowdAgent& ag) {
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return false;
    if (ag.ncorners == 0) return true;
    if ((ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) == 0) return false;
    float remaining = dtVdist(ag.npos, ag.cornerVerts);
    for (int c = 1; c < ag.ncorners; ++c) remaining += dtVdist(&ag.cornerVerts[(c - 1) * 3], &ag.cornerVerts[c * 3]);
    return remaining <= 0.05f || (remaining <= 2.0f * ag.params.radius && dtVlen(ag.nvel) < 0.1f);
  };
  dtCrowdAgentParams params{};
  params.radius = 0.5f;
  params.height = 2.0f;
  params.maxAcceleration = 8.0f;
  params.maxSpeed = 3.5f;
  params.collisionQueryRange = params.radius * 12.0f;
  params.pathOptimizationRange = params.radius * 30.0f;
  params.separationWeight = 0.5f + 50.0f / 99.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                       DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  std::vector<std::size_t> next(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int slot = crowd->addAgent(&targets[static_cast<std::size_t>(i)].x, &params);
    next[static_cast<std::size_t>(i)] = static_cast<std::size_t>(i + count);
    request(slot, targets[next[static_cast<std::size_t>(i)]]);
  }
  auto frame = [&] {
    crowd->update(kStep, nullptr);
    for (int i = 0; i < count; ++i) {
      if (arrived(*crowd->getAgent(i))) {
        next[static_cast<std::size_t>(i)] += static_cast<std::size_t>(count);
        request(i, targets[next[static_cast<std::size_t>(i)]]);
      }
    }
  };
  for (int warm = 0; warm < 120; ++warm) frame();
  for (auto _ : state) frame();
}
BENCHMARK(BM_Crowd_Detour)->Arg(6)->Arg(12)->Arg(24)->Arg(48)->Iterations(kCrowdFrames)->Unit(benchmark::kMicrosecond);

// Pair i runs from point i to point i + 64, so the pairs use the first 128 points and no point
// twice.
constexpr std::size_t kPathPairs = 64;

void BM_FindPath_Engine(benchmark::State& state) {
  const Targets& targets = BenchTargets();
  std::optional<NavMeshQuery> query = NavMeshQuery::Create(BenchMesh());
  // Storage for at most 64 corners, the same limit as in the Detour version, made once outside the
  // loop.
  std::array<glm::vec3, 64> corners;
  std::size_t i = 0;
  for (auto _ : state) {
    PathResult path = query->FindPath(targets[i], targets[i + kPathPairs], corners);
    benchmark::DoNotOptimize(path);
    i = (i + 1) % kPathPairs;
  }
}
BENCHMARK(BM_FindPath_Engine);

void BM_FindPath_Detour(benchmark::State& state) {
  const Targets& targets = BenchTargets();
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(dtAllocNavMeshQuery(), dtFreeNavMeshQuery);
  query->init(&BenchMesh()->detour(), 2048);
  dtQueryFilter filter;
  const float extents[3] = {2.0f, 3.0f, 2.0f};
  std::array<dtPolyRef, 256> polys;
  std::array<float, 64 * 3> corners;
  std::size_t i = 0;
  for (auto _ : state) {
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    query->findNearestPoly(&targets[i].x, extents, &filter, &startRef, start);
    query->findNearestPoly(&targets[i + kPathPairs].x, extents, &filter, &endRef, end);
    int polyCount = 0;
    query->findPath(startRef, endRef, start, end, &filter, polys.data(), &polyCount, static_cast<int>(polys.size()));
    int cornerCount = 0;
    query->findStraightPath(start, end, polys.data(), polyCount, corners.data(), nullptr, nullptr, &cornerCount, 64);
    benchmark::DoNotOptimize(cornerCount);
    i = (i + 1) % kPathPairs;
  }
}
BENCHMARK(BM_FindPath_Detour);

void BM_NavMeshBuild(benchmark::State& state) {
  // Made once before the loop, so only the build itself is timed.
  const NavGeometry geometry = MakeBenchArena();
  for (auto _ : state) {
    NavMeshResult result = BuildNavMesh(geometry, BenchSettings());
    benchmark::DoNotOptimize(result.mesh);
  }
  state.SetLabel(std::to_string(BenchMesh()->polygonCount()) + " polygons");
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// Reading, checking and instantiating the cached mesh, the cache key of the geometry included.
void BM_NavMeshLoadCached(benchmark::State& state) {
  SetConsoleLogging(false);
  // The process id in the name keeps runs at the same time from sharing, or deleting, each other's
  // files.
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("sf_navbench_" + std::to_string(getpid()));
  const NavGeometry geometry = MakeBenchArena();
  NavMeshCache cache(directory);
  // This first call writes the file that the calls in the loop then read.
  cache.LoadOrBuild("bench_arena", geometry, BenchSettings());
  for (auto _ : state) {
    NavMeshResult result = cache.LoadOrBuild("bench_arena", geometry, BenchSettings());
    // Without this check a rebuild would pass unnoticed as a very slow load.
    if (!result.fromCache) state.SkipWithError("the cache was not used");
    benchmark::DoNotOptimize(result.mesh);
  }
  // The size has to be read before the directory is removed on the next line.
  state.SetLabel(std::to_string(std::filesystem::file_size(cache.FileFor("bench_arena"))) + " bytes");
  std::filesystem::remove_all(directory);
}
BENCHMARK(BM_NavMeshLoadCached)->Unit(benchmark::kMillisecond);

// The bench arena as one static geometry source, for a world-level frame.
class BenchLevel : public Component, public NavGeometrySource {
 public:
  void AddNavGeometry(NavGeometry& geometry) const override {
    const NavGeometry arena = MakeBenchArena();
    std::vector<glm::vec3> vertices;
    // Vertices are stored as a flat list of floats, three for each. Regrouping them keeps their
    // order, so the indices can be passed on unchanged.
    for (std::size_t i = 0; i < arena.vertices().size(); i += 3) {
      vertices.emplace_back(arena.vertices()[i], arena.vertices()[i + 1], arena.vertices()[i + 2]);
    }
    const std::vector<std::uint32_t> indices(arena.indices().begin(), arena.indices().end());
    geometry.AddMesh(vertices, indices);
  }
};

// Whole frames of a world with 24 agents on scene objects walking between targets: the cost of
// the navigation phase as the game sees it, and the allocations of a steady frame (must be 0).
void BM_SteadyNavigationFrame(benchmark::State& state) {
  SetConsoleLogging(false);
  // Installed before the world creates its Detour objects and taken out after they are gone.
  // Detour's default pair is malloc and free as well, so the shared mesh, which outlives this
  // function, can be freed under either setting.
  dtAllocSetCustom(CountedDetourAlloc, std::free);
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("sf_navframe_" + std::to_string(getpid()));
  TypeRegistry registry;
  RegisterNavigationTypes(registry);
  long allocations = 0;
  long frames = 0;
  {
    // The inner block destroys the navigation system and then the world before the allocator hook
    // is reset and the cache directory deleted.
    World world(registry);
    NavigationSystem navigation(world, directory);
    world.CreateScene("BenchArena");
    world.BeginBatch();
    world.CreateObject("Level").AddComponent<BenchLevel>();
    world.CreateObject("Navigation").AddComponent<SceneNavMesh>();
    world.EndBatch();
    const Targets& targets = BenchTargets();
    std::vector<NavigationAgent*> agents;
    std::vector<std::size_t> next;
    for (int i = 0; i < 24; ++i) {
      GameObject& enemy = world.CreateObject("Enemy");
      // Placed on a mesh point before the agent component is added, so the agent does not begin at
      // the origin.
      enemy.transform().SetPosition(targets[static_cast<std::size_t>(i)]);
      agents.push_back(&enemy.AddComponent<NavigationAgent>());
      next.push_back(static_cast<std::size_t>(i + 24));
      agents.back()->SetDestination(targets[next.back()]);
    }
    auto frame = [&] {
      world.Tick(kStep);
      for (std::size_t i = 0; i < agents.size(); ++i) {
        if (agents[i]->hasArrived()) {
          next[i] += agents.size();
          agents[i]->SetDestination(targets[next[i]]);
        }
      }
    };
    for (int warm = 0; warm < 120; ++warm) frame();
    // Read after the warm-up, which leaves out building the mesh, creating the agents and their
    // first paths.
    const long before = sfbench::AllocationCount();
    for (auto _ : state) {
      frame();
      ++frames;
    }
    // Taken before the block ends, so tearing down the world cannot add to the count.
    allocations = sfbench::AllocationCount() - before;
  }
  dtAllocSetCustom(nullptr, nullptr);
  std::filesystem::remove_all(directory);
  state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
  if (allocations != 0) state.SkipWithError("a steady navigation frame allocated memory");
}
BENCHMARK(BM_SteadyNavigationFrame);

}  // namespace

int main(int argc, char** argv) {
  return sfbench::RunWithRatios(argc, argv,
                                {{"BM_Crowd_Engine", "BM_Crowd_Detour", "Crowd overhead over raw Detour"},
                                 {"BM_FindPath_Engine", "BM_FindPath_Detour", "FindPath overhead over raw Detour"}});
}
