// One frame of animation for a squad: 24 robots (20 squad robots, 4 heavy robots) each
// advancing its controller with blends and root motion, evaluating its pose and solving its aim
// chains at a target; first on the bare library, then as components in a world frame. Reports
// the time per frame and the heap allocations per frame (goal: 0).
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/common/AllocationCounter.h"

#include "engine/animation/BodyAim.h"
#include "engine/animation/AimSolver.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RegisterAnimation.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/RootMotion.h"
#include "engine/core/Log.h"

namespace {

using namespace engine;

// State of one robot in the bare library run. The pose is kept between frames so that evaluation
// can reuse its storage.
struct Robot {
  AnimationPlayer player;
  std::vector<AimSolver> solvers;
  std::vector<BonePose> pose;
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 position{0.0f};
  float phase = 0.0f;
  bool heavy = false;
  // Heavy robots leave speed and walkAngle at -1, as their branch of the frame loop reads turn
  // alone.
  int speed = -1, walkAngle = -1, turn = -1;  // parameter indices (steady frames look nothing up)
};

std::filesystem::path ContentDir() {
  // The environment variable wins over the folder compiled in.
  const char* dir = std::getenv("SF_CONTENT_DIR");
  return dir ? dir : SF_DEFAULT_CONTENT_DIR;
}

void BM_AnimateTwentyFourRobots(benchmark::State& state) {
  SetConsoleLogging(false);
  AnimationLibrary library(ContentDir());
  const LoadResult<Controller> squad = library.LoadController("animation/controllers/squad_robot.json");
  const LoadResult<Controller> heavy = library.LoadController("animation/controllers/heavy_robot.json");
  if (!squad.ok() || !heavy.ok()) {
    state.SkipWithError("animation content failed to load");
    return;
  }
  std::vector<Robot> robots;
  robots.reserve(24);
  for (int i = 0; i < 24; ++i) {
    // Robots 0 to 19 use the squad controller, 20 to 23 the heavy one.
    const bool isHeavy = i >= 20;
    const auto& controller = isHeavy ? heavy.value : squad.value;
    Robot robot{AnimationPlayer(controller), {}, controller->model->RestPose()};
    // Staggers the sine inputs so the robots do not move in step: robot 0 starts at 0, robot 23 at
    // 8.51 radians.
    robot.phase = 0.37f * static_cast<float>(i);
    robot.heavy = isHeavy;
    for (const AimChain& chain : controller->model->aimChains) robot.solvers.emplace_back(*controller->model, chain);
    // The lookup result is dereferenced untested, so both controllers must define "Turn", and the
    // squad one also "Speed" and "WalkAngle".
    robot.turn = *controller->FindParameter("Turn");
    if (isHeavy) {
      robot.player.SetBool("Walk", i % 2 == 0);
    } else {
      robot.speed = *controller->FindParameter("Speed");
      robot.walkAngle = *controller->FindParameter("WalkAngle");
    }
    robots.push_back(std::move(robot));
  }
  const glm::vec3 target(0.0f, 1.5f, 12.0f);
  AnimationEventBuffer events;
  const float dt = 1.0f / 60.0f;
  long long frames = 0;
  // Read after the setup, so loading and construction are not counted. No warm-up frame runs
  // first, so anything the first frame allocates is averaged in.
  const long long before = sfbench::AllocationCount();
  for (auto _ : state) {
    for (Robot& r : robots) {
      r.phase += dt;
      if (r.heavy) {
        r.player.SetFloat(r.turn, 40.0f * std::sin(r.phase));
      } else {
        // Sweeps the speed between 1 and 7.
        r.player.SetFloat(r.speed, 4.0f + 3.0f * std::sin(r.phase * 0.5f));
        r.player.SetFloat(r.walkAngle, 90.0f * std::sin(r.phase * 0.3f));
        r.player.SetFloat(r.turn, 20.0f * std::sin(r.phase * 0.7f));
      }
      // The buffer is shared by all robots; without clearing, events would pile up over robots and
      // frames.
      events.Clear();
      const RootMotion motion = r.player.Advance(dt, events);
      const WorldRootMotion world = ToWorld(motion, r.rotation, 1.0f, dt);
      r.position += world.deltaPosition;
      // The angular velocity's length is taken as degrees per second: 90 at a 1/60 s step turns
      // the robot 1.5 degrees. A zero vector cannot be normalized, so the up axis stands in, with
      // an angle of zero. Normalizing the product keeps rounding errors from building up.
      r.rotation = glm::normalize(glm::angleAxis(glm::radians(glm::length(world.angularVelocity)) * dt,
                                                 glm::length(world.angularVelocity) > 0.0f
                                                     ? glm::normalize(world.angularVelocity)
                                                     : glm::vec3(0, 1, 0)) *
                                  r.rotation);
      r.player.Evaluate(r.pose);
      // Brings the target into the robot's own space. The conjugate equals the inverse only for a
      // unit quaternion, which the normalize above ensures. With no rotation and the robot at (0,
      // 0, 2), the result is (0, 1.5, 10).
      const glm::vec3 local = glm::conjugate(r.rotation) * (target - r.position);
      // Solving comes after Evaluate, which writes the pose the chains work on. DoNotOptimize
      // keeps the compiler from dropping unused results.
      for (AimSolver& solver : r.solvers) benchmark::DoNotOptimize(solver.Solve(r.pose, local, 1.0f));
      benchmark::DoNotOptimize(r.pose.data());
    }
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      frames ? static_cast<double>(sfbench::AllocationCount() - before) / static_cast<double>(frames) : 0.0;
  state.counters["robots"] = 24;
}
BENCHMARK(BM_AnimateTwentyFourRobots)->Unit(benchmark::kMicrosecond);

// Receives the heavy robot's footstep events, as the robot's controller would.
class FootstepSink : public Component {
 public:
  int steps = 0;
  void Step() { ++steps; }
};

// The same squad as scene objects: one world frame with 24 animators writing their bone
// objects, their root motion applied to the robots and an BodyAim per robot at a target object.
void BM_WorldFrameWithTwentyFourAnimators(benchmark::State& state) {
  SetConsoleLogging(false);
  TypeRegistry registry;
  RegisterAnimationTypes(registry);
  registry.Component<FootstepSink>("FootstepSink").Method("Step", &FootstepSink::Step);
  World world(registry);
  world.CreateScene("Bench", 1);
  // Built before the robots are activated, and destroyed before the world it was given, as locals
  // go in reverse order.
  AnimationSystem system(world, ContentDir());
  GameObject& target = world.CreateObject("Target");
  target.transform().SetPosition(Vec3(0.0f, 1.5f, 12.0f));
  std::vector<Animator*> animators;
  for (int i = 0; i < 24; ++i) {
    GameObject& robot = world.CreateObject("Robot");
    // Lays the robots out in rows of six, 3 units apart: robot 8 stands at (6, 0, 3).
    robot.transform().SetPosition(Vec3(static_cast<float>(i % 6) * 3.0f, 0.0f, static_cast<float>(i / 6) * 3.0f));
    // Kept inactive until the controller path and aim target are set, so activation finds both in
    // place; loaded() is tested right after it.
    robot.SetActive(false);
    Animator& animator = robot.AddComponent<Animator>();
    animator.controller = i < 20 ? "animation/controllers/squad_robot.json" : "animation/controllers/heavy_robot.json";
    BodyAim& aim = robot.AddComponent<BodyAim>();
    aim.target.Reset(&target.transform());
    robot.SetActive(true);
    if (!animator.loaded()) {
      state.SkipWithError("animation content failed to load");
      return;
    }
    if (i < 20) {
      animator.SetFloat("Speed", 2.0f + static_cast<float>(i % 4));
      // Steps of 15 that wrap at 180: robot 13 gets 195 % 180 = 15.
      animator.SetFloat("WalkAngle", static_cast<float>(i * 15 % 180));
      animator.SetFloat("Turn", static_cast<float>(i % 5) * 10.0f - 20.0f);
    } else {
      animator.SetBool("Walk", true);
      robot.AddComponent<FootstepSink>();
    }
    animators.push_back(&animator);
  }
  // One frame runs before the count is read, so first-frame allocations stay out of the result,
  // unlike in the library benchmark.
  world.Tick(1.0 / 60.0);
  long long frames = 0;
  const long long before = sfbench::AllocationCount();
  for (auto _ : state) {
    world.Tick(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      frames ? static_cast<double>(sfbench::AllocationCount() - before) / static_cast<double>(frames) : 0.0;
  state.counters["robots"] = static_cast<double>(animators.size());
}
BENCHMARK(BM_WorldFrameWithTwentyFourAnimators)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
