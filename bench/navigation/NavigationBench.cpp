// Navigation costs: a crowd update and a path query through our layer and straight through
// Detour, configured alike, so the ratio is our overhead; and the cold build and cached load of
// an arena-sized mesh.
#include "engine/core/Log.h"
#include "engine/navigation/Crowd.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshQuery.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr float kStep = 1.0f / 60.0f;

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
        box(x, 1.5f, z, 0.6f, 1.5f, 0.6f);   // pillar
      } else {
        box(x, 0.5f, z, 1.0f, 0.5f, 0.8f);   // crate
      }
    }
  }
  return g;
}

NavMeshSettings BenchSettings() { return NavMeshSettings{}; }

std::shared_ptr<const NavMesh> BenchMesh() {
  static const std::shared_ptr<const NavMesh> mesh = BuildNavMesh(MakeBenchArena(), BenchSettings()).mesh;
  return mesh;
}

// Deterministic points on the mesh, shared by both sides of each comparison.
class Targets {
 public:
  Targets() {
    std::optional<NavMeshQuery> query = NavMeshQuery::Create(BenchMesh());
    std::uint32_t state = 12345u;
    while (points_.size() < 512) {
      state = state * 1664525u + 1013904223u;
      const float x = static_cast<float>(state >> 8) / 16777216.0f * 56.0f - 28.0f;
      state = state * 1664525u + 1013904223u;
      const float z = static_cast<float>(state >> 8) / 16777216.0f * 56.0f - 28.0f;
      if (std::optional<glm::vec3> p = query->NearestPoint({x, 0.0f, z}, {0.5f, 2.0f, 0.5f})) {
        points_.push_back(*p);
      }
    }
  }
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
  for (int warm = 0; warm < 120; ++warm) crowd->Update(kStep);
  for (auto _ : state) {
    crowd->Update(kStep);
    for (int i = 0; i < count; ++i) {
      CrowdAgent& agent = *agents[static_cast<std::size_t>(i)];
      if (agent.hasArrived()) {
        next[static_cast<std::size_t>(i)] += static_cast<std::size_t>(count);
        agent.SetDestination(targets[next[static_cast<std::size_t>(i)]]);
      }
    }
  }
}
BENCHMARK(BM_Crowd_Engine)->Arg(24);

// The same crowd driven directly: same initialisation, avoidance settings and update flags as
// the engine's walking agents, with arrival judged by distance to the target.
void BM_Crowd_Detour(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Targets& targets = BenchTargets();
  auto* mesh = const_cast<dtNavMesh*>(&BenchMesh()->detour());
  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
  crowd->init(64, 2.0f, mesh);
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(dtAllocNavMeshQuery(), dtFreeNavMeshQuery);
  query->init(mesh, 512);
  const float extents[3] = {10.0f, 10.0f, 10.0f};
  auto request = [&](int slot, const glm::vec3& target) {
    dtPolyRef ref = 0;
    float onMesh[3];
    query->findNearestPoly(&target.x, extents, crowd->getFilter(0), &ref, onMesh);
    crowd->requestMoveTarget(slot, ref, onMesh);
  };
  dtCrowdAgentParams params{};
  params.radius = 0.5f;
  params.height = 2.0f;
  params.maxAcceleration = 8.0f;
  params.maxSpeed = 3.5f;
  params.collisionQueryRange = params.radius * 12.0f;
  params.pathOptimizationRange = params.radius * 30.0f;
  params.separationWeight = 1.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                       DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  std::vector<std::size_t> next(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int slot = crowd->addAgent(&targets[static_cast<std::size_t>(i)].x, &params);
    next[static_cast<std::size_t>(i)] = static_cast<std::size_t>(i + count);
    request(slot, targets[next[static_cast<std::size_t>(i)]]);
  }
  for (int warm = 0; warm < 120; ++warm) crowd->update(kStep, nullptr);
  for (auto _ : state) {
    crowd->update(kStep, nullptr);
    for (int i = 0; i < count; ++i) {
      const dtCrowdAgent* ag = crowd->getAgent(i);
      if (dtVdist2DSqr(ag->npos, ag->targetPos) < 0.05f * 0.05f) {
        next[static_cast<std::size_t>(i)] += static_cast<std::size_t>(count);
        request(i, targets[next[static_cast<std::size_t>(i)]]);
      }
    }
  }
}
BENCHMARK(BM_Crowd_Detour)->Arg(24);

constexpr std::size_t kPathPairs = 64;

void BM_FindPath_Engine(benchmark::State& state) {
  const Targets& targets = BenchTargets();
  std::optional<NavMeshQuery> query = NavMeshQuery::Create(BenchMesh());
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
    query->findPath(startRef, endRef, start, end, &filter, polys.data(), &polyCount,
                    static_cast<int>(polys.size()));
    int cornerCount = 0;
    query->findStraightPath(start, end, polys.data(), polyCount, corners.data(), nullptr, nullptr,
                            &cornerCount, 64);
    benchmark::DoNotOptimize(cornerCount);
    i = (i + 1) % kPathPairs;
  }
}
BENCHMARK(BM_FindPath_Detour);

void BM_NavMeshBuild(benchmark::State& state) {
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
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("sf_navbench_" + std::to_string(getpid()));
  const NavGeometry geometry = MakeBenchArena();
  NavMeshCache cache(directory);
  cache.LoadOrBuild("bench_arena", geometry, BenchSettings());
  for (auto _ : state) {
    NavMeshResult result = cache.LoadOrBuild("bench_arena", geometry, BenchSettings());
    if (!result.fromCache) state.SkipWithError("the cache was not used");
    benchmark::DoNotOptimize(result.mesh);
  }
  state.SetLabel(std::to_string(std::filesystem::file_size(cache.FileFor("bench_arena"))) + " bytes");
  std::filesystem::remove_all(directory);
}
BENCHMARK(BM_NavMeshLoadCached)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
