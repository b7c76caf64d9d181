// Query and step costs of the physics layer, and its overhead over the same Bullet calls
// made directly on the same world. Run from the bench preset: build/bench/bench/physics/physics_bench.
// Query lengths stay inside the arena: longer rays are clipped to the world's bounds by our
// layer (and so get cheaper than raw Bullet), which would hide the wrapper's own cost.
//
// Rays are cast into worlds of 100, 1,000 and 5,000 colliders: the arena's own, and static
// boxes stacked above the rays' reach for the rest, so every size sees the same hits and only
// the number of colliders changes. BM_Raycast_Components casts through a World of components,
// whose colliders are synced only when their transforms moved: its cost must not grow with the
// colliders that did not. The ratios (ours over Bullet, components over the plain world) are
// printed from the medians of repeated runs.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysics.h"
#include "bench/common/PairedRatio.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::ColliderDesc;
using engine::ColliderId;
using engine::PhysicsWorld;
using engine::ShapeKind;

constexpr int kQueries = 1000;
constexpr float kRayLength = 30.0f;
constexpr float kSweepLength = 30.0f;
// A sweep moves a sphere 0.4 across, so its footprint is wider than a ray's, and one sweep can
// report several objects where a raycast reports one.
constexpr float kSweepRadius = 0.2f;
constexpr int kCapsules = 24;
constexpr int kBoxes = 50;
constexpr float kHalfArena = 40.0f;
constexpr float kStep = 0.02f;

struct Ray {
  glm::vec3 origin;
  // The engine query takes direction and length apart, while the raw Bullet query computes origin
  // + direction * length. A vector that isn't unit length would give the two queries different
  // reaches and spoil the comparison.
  glm::vec3 direction;  // unit
};

// Takes the full extents, not half extents, and the centre of the box, so something standing on
// the floor needs half its height as y. The yaw turns it about the vertical axis only.
ColliderDesc Box(glm::vec3 center, glm::vec3 size, float yawDegrees = 0) {
  ColliderDesc desc;
  desc.shape.kind = ShapeKind::Box;
  desc.shape.size = size;
  desc.pose.position = center;
  desc.pose.rotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  return desc;
}

// An 80 x 80 arena: floor, four walls, 50 crates and pillars, 8 room-volume triggers and 24
// standing capsules (87 colliders), then, up to `colliders`, half-metre boxes on a 2 m grid in
// layers from 14 m up, which no ray reaches. Everything is placed from a fixed seed.
struct Arena {
  explicit Arena(int colliders = 0) {
    engine::SetConsoleLogging(false);
    std::mt19937 random(20240611);
    std::uniform_real_distribution<float> across(-kHalfArena + 3, kHalfArena - 3);
    std::uniform_real_distribution<float> extent(0.8f, 4.0f);
    std::uniform_real_distribution<float> turn(0, 90);

    world.CreateCollider(Box({0, -0.5f, 0}, {2 * kHalfArena, 1, 2 * kHalfArena}));
    world.CreateCollider(Box({kHalfArena, 3, 0}, {1, 6, 2 * kHalfArena}));
    world.CreateCollider(Box({-kHalfArena, 3, 0}, {1, 6, 2 * kHalfArena}));
    world.CreateCollider(Box({0, 3, kHalfArena}, {2 * kHalfArena, 6, 1}));
    world.CreateCollider(Box({0, 3, -kHalfArena}, {2 * kHalfArena, 6, 1}));
    for (int i = 0; i < kBoxes; ++i) {
      const glm::vec3 size(extent(random), extent(random), extent(random));
      world.CreateCollider(Box({across(random), size.y / 2, across(random)}, size, turn(random)));
    }
    for (int i = 0; i < 8; ++i) {
      ColliderDesc room = Box({across(random), 2, across(random)}, {12, 4, 12});
      room.trigger = true;
      room.layer = 3;
      world.CreateCollider(room);
    }
    for (int i = 0; i < kCapsules; ++i) {
      engine::CharacterDesc desc;
      desc.pose.position = {-30.0f + 2.5f * static_cast<float>(i), 0.01f, -30.0f + 2.5f * static_cast<float>(i % 6)};
      desc.center = {0, 1, 0};
      desc.layer = 8;
      capsules.push_back(*world.CreateCharacter(desc));
    }

    std::uniform_real_distribution<float> height(0.5f, 2.5f);
    std::uniform_real_distribution<float> heading(0, 360);
    std::uniform_real_distribution<float> pitch(-0.2f, 0.2f);
    for (int i = 0; i < kQueries; ++i) {
      const float angle = glm::radians(heading(random));
      rays.push_back({{across(random), height(random), across(random)},
                      glm::normalize(glm::vec3(std::sin(angle), pitch(random), std::cos(angle)))});
    }
    mask = world.Layers().AllButIgnoreRaycast();
    for (int i = 0; world.ColliderCount() < static_cast<std::size_t>(colliders); ++i) {
      const int column = i % 40, row = (i / 40) % 40, level = i / 1600;
      world.CreateCollider(Box({-39.0f + 2.0f * static_cast<float>(column), 14.0f + 2.0f * static_cast<float>(level),
                                -39.0f + 2.0f * static_cast<float>(row)},
                               {0.5f, 0.5f, 0.5f}));
    }
  }

  PhysicsWorld world;
  std::vector<ColliderId> capsules;
  std::vector<Ray> rays;
  std::uint32_t mask = 0;
};

// The arena is built on the first call and then reused, so all query benchmarks measure the same
// world and rays. Callers fetch it before their timed loop, which keeps the building cost out of
// the results. Nothing here moves its capsules; a benchmark that changes the world needs an Arena
// of its own.
Arena& SharedArena() {
  static Arena arena;
  return arena;
}

// The arena filled up to `colliders`, made once per size.
Arena& ArenaWith(int colliders) {
  static std::map<int, std::unique_ptr<Arena>> arenas;
  std::unique_ptr<Arena>& arena = arenas[colliders];
  if (!arena) arena = std::make_unique<Arena>(colliders);
  return *arena;
}

btVector3 Bt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }

void BM_Raycast_Engine(benchmark::State& state) {
  Arena& arena = ArenaWith(static_cast<int>(state.range(0)));
  int hits = 0;
  for (auto _ : state) {
    for (const Ray& ray : arena.rays) {
      hits += arena.world.Raycast(ray.origin, ray.direction, kRayLength, arena.mask).has_value();
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["colliders"] = static_cast<double>(arena.world.ColliderCount());
  state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_Raycast_Bullet(benchmark::State& state) {
  Arena& arena = ArenaWith(static_cast<int>(state.range(0)));
  btDiscreteDynamicsWorld& bullet = arena.world.BulletWorld();
  int hits = 0;
  for (auto _ : state) {
    for (const Ray& ray : arena.rays) {
      const btVector3 from = Bt(ray.origin);
      const btVector3 to = Bt(ray.origin + ray.direction * kRayLength);
      btCollisionWorld::ClosestRayResultCallback callback(from, to);
      callback.m_flags =
          btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
      bullet.rayTest(from, to, callback);
      hits += callback.hasHit();
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["colliders"] = static_cast<double>(bullet.getNumCollisionObjects());
  state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_SphereSweep_Engine(benchmark::State& state) {
  Arena& arena = SharedArena();
  std::array<engine::PhysicsHit, 32> hits;
  std::size_t found = 0;
  for (auto _ : state) {
    for (const Ray& ray : arena.rays) {
      found +=
          arena.world.SweepSphereAll(ray.origin, kSweepRadius, ray.direction, kSweepLength, arena.mask, hits).found;
    }
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations() * kQueries);
}

// The plain Bullet equivalent: every object the sweep meets, collected into a reused list.
struct CollectAll : btCollisionWorld::ConvexResultCallback {
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
    hits.push_back({result.m_hitCollisionObject, result.m_hitFraction});
    // Bullet drops contacts beyond m_closestHitFraction. Returning it unchanged, rather than
    // lowering it to this hit's fraction, keeps the sweep at full length so that objects behind
    // the first one are reported too.
    return m_closestHitFraction;
  }
  std::vector<std::pair<const btCollisionObject*, btScalar>> hits;
};

void BM_SphereSweep_Bullet(benchmark::State& state) {
  Arena& arena = SharedArena();
  btDiscreteDynamicsWorld& bullet = arena.world.BulletWorld();
  btSphereShape sphere(kSweepRadius);
  CollectAll callback;
  callback.hits.reserve(64);
  std::size_t found = 0;
  for (auto _ : state) {
    for (const Ray& ray : arena.rays) {
      // Clearing keeps the capacity reserved above, so collecting hits doesn't allocate unless one
      // sweep reports more than 64.
      callback.hits.clear();
      callback.m_closestHitFraction = 1;
      // Both ends have the identity rotation, so the sphere only translates, as in the engine
      // sweep.
      const btTransform from(btQuaternion::getIdentity(), Bt(ray.origin));
      const btTransform to(btQuaternion::getIdentity(), Bt(ray.origin + ray.direction * kSweepLength));
      bullet.convexSweepTest(&sphere, from, to, callback, 0);
      found += callback.hits.size();
    }
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_Step_24Capsules(benchmark::State& state) {
  Arena arena;  // its own world: the capsules walk
  int frame = 0;
  for (auto _ : state) {
    for (int i = 0; i < kCapsules; ++i) {
      // Each capsule walks a circle: the heading turns 0.05 radians per frame at speed 4, so a lap
      // takes about 126 frames with a radius near 1.6. Adding i sets neighbours one radian apart.
      // The -10 becomes a downward move of 0.2 per step, which keeps them pressed against the
      // floor.
      const float angle = 0.05f * static_cast<float>(frame) + static_cast<float>(i);
      const glm::vec3 velocity(4.0f * std::cos(angle), -10.0f, 4.0f * std::sin(angle));
      arena.world.MoveCharacter(arena.capsules[static_cast<std::size_t>(i)], velocity * kStep, kStep);
    }
    arena.world.Step(kStep);
    ++frame;
  }
  state.SetItemsProcessed(state.iterations());
}

// The same arena built from components in a World: every query first syncs the colliders whose
// transforms changed (none here), so the difference to BM_Raycast_Engine is that sync.
struct ComponentArena {
  explicit ComponentArena(Arena& source) {
    engine::RegisterPhysicsTypes(registry);
    world.CreateScene("Arena", 1);
    const btCollisionObjectArray& objects = source.world.BulletWorld().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
      const btCollisionShape* shape = objects[i]->getCollisionShape();
      if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) continue;
      const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      const btTransform& pose = objects[i]->getWorldTransform();
      engine::GameObject& object = world.CreateObject("box");
      object.transform().SetPosition({pose.getOrigin().x(), pose.getOrigin().y(), pose.getOrigin().z()});
      const btQuaternion q = pose.getRotation();
      object.transform().SetRotation(glm::quat(q.w(), q.x(), q.y(), q.z()));
      auto& box = object.AddComponent<engine::BoxCollider>();
      box.size = {2 * half.x(), 2 * half.y(), 2 * half.z()};
      box.isTrigger = objects[i]->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
      box.Refresh();
    }
    for (int i = 0; i < kCapsules; ++i) {
      engine::GameObject& object = world.CreateObject("capsule");
      object.SetLayer(8);
      object.transform().SetPosition(source.world.Pose(source.capsules[static_cast<std::size_t>(i)])->position);
      object.AddComponent<engine::CharacterController>().center = {0, 1, 0};
      object.GetComponent<engine::CharacterController>()->Refresh();
    }
  }
  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::PhysicsSystem physics{world};
};

void BM_Raycast_Components(benchmark::State& state) {
  static std::map<int, std::unique_ptr<ComponentArena>> arenas;
  const int colliders = static_cast<int>(state.range(0));
  Arena& source = ArenaWith(colliders);
  std::unique_ptr<ComponentArena>& made = arenas[colliders];
  if (!made) made = std::make_unique<ComponentArena>(source);
  ComponentArena& arena = *made;
  const engine::LayerMask mask{source.mask};
  int hits = 0;
  for (auto _ : state) {
    for (const Ray& ray : source.rays)
      hits += arena.physics.Raycast(ray.origin, ray.direction, kRayLength, mask).has_value();
  }
  benchmark::DoNotOptimize(hits);
  state.counters["colliders"] = static_cast<double>(arena.physics.physics().ColliderCount());
  state.SetItemsProcessed(state.iterations() * kQueries);
}

BENCHMARK(BM_Raycast_Engine)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast_Components)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast_Bullet)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SphereSweep_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SphereSweep_Bullet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step_24Capsules)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return sfbench::RunWithRatios(
      argc, argv,
      {{"BM_Raycast_Engine", "BM_Raycast_Bullet", "Raycast overhead over raw Bullet", 1.30},
       {"BM_SphereSweep_Engine", "BM_SphereSweep_Bullet", "SphereSweep overhead over raw Bullet", 1.30},
       {"BM_Raycast_Components", "BM_Raycast_Engine", "Raycast through components over the physics world"}});
}
