// Frame costs of the renderer: planning (culling, batching, draw-call counting) of the arena and
// the showcase headless, the same frames drawn offscreen with GL (software GL here, so raster
// time is CPU time too), and a 24-robot arena built from scene objects through the render
// phase of the frame. Counters: draw calls and batches per frame, and heap allocations per
// steady frame (the goal is 0 for planning and the world frame).
#include "bench/render/ArenaScene.h"
#include "bench/render/ShowcaseScene.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RegisterAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRecord.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Primitives.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>

#include "bench/common/AllocationCounter.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {

using namespace engine;

// Planning, GL drawing and the world arena's render system share this size, so their counters
// describe the same view.
constexpr glm::ivec2 kSize{1280, 720};

// The plan's figures come from one frame, the last one run by the caller, while
// allocationsPerFrame is an average taken before the timed loop. Shadow batches are added into the
// batches counter.
void Report(benchmark::State& state, const FramePlan& plan, double allocationsPerFrame) {
  state.counters["draw_calls"] = plan.stats.drawCalls;
  state.counters["batches"] = plan.stats.batches + plan.stats.shadowBatches;
  state.counters["triangles"] = plan.stats.triangles;
  state.counters["allocs_per_frame"] = allocationsPerFrame;
}

// Allocations per frame over `frames` frames of `step`, after the caller's warm-up.
template <typename Step>
double CountAllocations(Step&& step, int frames = 20) {
  // The total is read before and after, and the difference is spread over the frames: 30
  // allocations in 20 frames report 1.5. frames must be above zero.
  const long before = sfbench::AllocationCount();
  for (int i = 0; i < frames; ++i) step();
  return static_cast<double>(sfbench::AllocationCount() - before) / frames;
}

// Takes a scene type that has Fill(list, dt). Warm-up and allocation count run before the state
// loop, so neither is timed. The list and renderer live through the whole run; making them anew
// per frame would add their set-up cost to figures meant for a steady frame.
template <typename Scene>
void PlanHeadless(benchmark::State& state, Scene& scene) {
  RenderList list;
  NullRenderer renderer;
  auto frame = [&] {
    scene.Fill(list, 1.0f / 60.0f);
    return &renderer.Render(list, kSize);
  };
  // 120 steps of 1/60 s make 2 s of scene time. The showcase's sparks live 1.4 s at most, so by
  // then old ones die as new ones appear.
  for (int i = 0; i < 120; ++i) frame();  // particle counts settle
  const double allocations = CountAllocations(frame);
  // Set inside the loop and read by Report after it, which relies on the loop making at least one
  // pass.
  const FramePlan* plan = nullptr;
  for (auto _ : state) {
    plan = frame();
    benchmark::DoNotOptimize(plan);
  }
  Report(state, *plan, allocations);
}

void BM_ArenaPlanHeadless(benchmark::State& state) {
  // Built before the timed loop, so making meshes and materials is not part of the result.
  bench::ArenaScene scene(24);
  PlanHeadless(state, scene);
}
BENCHMARK(BM_ArenaPlanHeadless)->Unit(benchmark::kMicrosecond);

void BM_ShowcasePlanHeadless(benchmark::State& state) {
  bench::ShowcaseScene scene(0);
  PlanHeadless(state, scene);
}
BENCHMARK(BM_ShowcasePlanHeadless)->Unit(benchmark::kMicrosecond);

// An offscreen GL context shared by the GL benchmarks.
struct Gl {
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
  std::string error;
  // The renderer is created only once a window, and with it a context, exists. If either step
  // fails, renderer stays null and error holds the reason, so callers need to test renderer alone.
  Gl() {
    WindowSettings settings;
    settings.offscreen = true;
    WindowOpenResult opened = Window::Open(settings);
    error = opened.error;
    window = std::move(opened.window);
    if (window) renderer = GlRenderer::Create(&error);
  }
  // GL objects have to be deleted while their context still exists, so the renderer goes before
  // the window.
  ~Gl() {
    renderer.reset();
    window.reset();
  }
};

template <typename Scene>
void DrawGl(benchmark::State& state, Scene& scene) {
  Gl gl;
  // The benchmark is marked as failed with the reason, and returning here keeps the code below
  // from using a null renderer.
  if (!gl.renderer) {
    state.SkipWithError(("no GL context: " + gl.error).c_str());
    return;
  }
  RenderList list;
  auto frame = [&] {
    scene.Fill(list, 1.0f / 60.0f);
    const FramePlan* plan = &gl.renderer->Render(list, kSize);
    // Finish is part of the frame lambda, so its cost counts in both the timing and the allocation
    // figure.
    gl.renderer->Finish();
    return plan;
  };
  // Five warm-up and five counted frames, about 0.17 s of scene time, come before timing. The
  // allocation total is therefore divided by 5 here, not by the default 20.
  for (int i = 0; i < 5; ++i) frame();
  const double allocations = CountAllocations(frame, 5);
  const FramePlan* plan = nullptr;
  for (auto _ : state) plan = frame();
  Report(state, *plan, allocations);
}

void BM_ArenaFrameGl(benchmark::State& state) {
  bench::ArenaScene scene(24);
  DrawGl(state, scene);
}
BENCHMARK(BM_ArenaFrameGl)->Unit(benchmark::kMillisecond);

void BM_ShowcaseFrameGl(benchmark::State& state) {
  bench::ShowcaseScene scene(0);
  DrawGl(state, scene);
}
BENCHMARK(BM_ShowcaseFrameGl)->Unit(benchmark::kMillisecond);

// The arena as scene objects: 24 robots (one multi-part mesh, two team materials), 40 crates,
// 28 wall segments, pillars, a camera, the sun, 8 point lights, 4 spark emitters. With
// `animated`, the robots are the game's animated squad robots (20) and heavy robots (4) from
// content, walking, drawn by skinned renderers.
struct WorldArena {
  // The registry is declared before the world that is built from it, so it is also destroyed after
  // it.
  TypeRegistry registry;
  World world{registry};
  std::unique_ptr<AnimationSystem> animation;
  std::unique_ptr<RenderSystem> system;
  // Non-owning pointers to the transforms that Frame turns; the objects belong to the world.
  std::vector<Transform*> robots;
  // Detached source objects for Spawn, filled only when animated. Being the last member, they are
  // destroyed after the destructor body has run but before the world and registry.
  std::vector<std::unique_ptr<GameObject>> templates;

  explicit WorldArena(bool animated = false) {
    RegisterRenderTypes(registry);
    RegisterAnimationTypes(registry);
    world.CreateScene("Arena", 0);
    animation = std::make_unique<AnimationSystem>(world, SF_CONTENT_ROOT);
    system = RenderSystem::CreateHeadless(world, kSize);
    auto cube = std::make_shared<Mesh>("cube", Primitives::Box(glm::vec3(1.0f)));
    auto floor = std::make_shared<Mesh>("floor", Primitives::Plane({60.0f, 60.0f}, 6));
    auto pillar = std::make_shared<Mesh>("pillar", Primitives::Cylinder(0.6f, 5.0f, 10));
    MeshRecord robotRecord{"robot", {}};
    // A capsule, a sphere above it and two boxes mirrored at x -0.48 and 0.48. They become parts
    // of one record, so a whole robot is a single mesh under a single renderer.
    for (auto [shape, size, at] : {std::tuple{MeshShape::Capsule, Vec3(0.7f, 1.1f, 0.7f), Vec3(0, 1.05f, 0)},
                                   std::tuple{MeshShape::Sphere, Vec3(0.5f), Vec3(0, 1.85f, 0)},
                                   std::tuple{MeshShape::Box, Vec3(0.18f, 0.7f, 0.18f), Vec3(-0.48f, 1.15f, 0)},
                                   std::tuple{MeshShape::Box, Vec3(0.18f, 0.7f, 0.18f), Vec3(0.48f, 1.15f, 0)}}) {
      MeshPart part;
      part.shape = shape;
      part.size = size;
      part.position = at;
      part.segments = 8;
      robotRecord.parts.push_back(part);
    }
    auto robot = std::make_shared<Mesh>("robot", std::move(*BuildMesh(robotRecord).mesh));
    auto grey = std::make_shared<Material>("grey", ColourFromHex(0xC7CDD3));
    auto green = std::make_shared<Material>("green", ColourFromHex(0x6E8B5E));
    std::shared_ptr<Material> teams[2] = {std::make_shared<Material>("red", ColourFromHex(0xD9503F)),
                                          std::make_shared<Material>("gold", ColourFromHex(0xE0B33A))};
    // Mesh and material are taken by value and then moved, so callers can pass the same shared one
    // again and again. The returned transform lets the robot loop keep a pointer to what it made.
    auto add = [this](const char* name, Asset<Mesh> mesh, Asset<Material> material, Vec3 at, Vec3 scale) -> Transform& {
      GameObject& o = world.CreateObject(name);
      o.transform().SetPosition(at);
      o.transform().SetLocalScale(scale);
      MeshRenderer& r = o.AddComponent<MeshRenderer>();
      r.mesh = std::move(mesh);
      r.materials = {std::move(material)};
      return o.transform();
    };
    add("floor", floor, grey, Vec3(0.0f), Vec3(1.0f));
    for (int side = 0; side < 4; ++side) {
      for (int s = -3; s <= 3; ++s) {
        // Seven segments per side run from -24 to 24. Each is 7.8 long on an 8.0 step, which
        // leaves gaps of 0.2. Sides 0 and 1 run along x, sides 2 and 3 along z, so the scale swaps
        // its axes to match.
        const float along = static_cast<float>(s) * 8.0f;
        const Vec3 p =
            side < 2 ? Vec3(along, 2.0f, side == 0 ? -30.0f : 30.0f) : Vec3(side == 2 ? -30.0f : 30.0f, 2.0f, along);
        add("wall", cube, grey, p, side < 2 ? Vec3(7.8f, 4.0f, 1.0f) : Vec3(1.0f, 4.0f, 7.8f));
      }
    }
    for (int i = 0; i < 40; ++i) {
      // The angle grows by 2.399 rad per crate while the radius cycles through seven rings from
      // 6.0 to 24.6, inside the walls at 30. For i = 8 the ring is 1 and r is 9.1.
      const float a = static_cast<float>(i) * 2.399f, r = 6.0f + static_cast<float>(i % 7) * 3.1f;
      add("crate", cube, green, {std::cos(a) * r, 0.5f, std::sin(a) * r}, Vec3(1.0f));
    }
    for (int i = 0; i < 8; ++i) {
      // 0.785 rad is about an eighth of a turn, so eight pillars close a ring of radius 14. Each
      // lamp sits at y 5.0, the top of a 5.0 high pillar centred at 2.5.
      const float a = static_cast<float>(i) * 0.785f;
      add("pillar", pillar, grey, {std::cos(a) * 14.0f, 2.5f, std::sin(a) * 14.0f}, Vec3(1.0f));
      GameObject& lamp = world.CreateObject("lamp");
      lamp.transform().SetPosition({std::cos(a) * 14.0f, 5.0f, std::sin(a) * 14.0f});
      Light& l = lamp.AddComponent<Light>();
      l.type = LightType::Point;
      l.range = 9.0f;
    }
    if (animated) {
      auto joint = std::make_shared<Material>("joint", ColourFromHex(0x33373F));
      auto visor = std::make_shared<Material>("visor", Colour(0.2f, 0.9f, 1.0f, 1.0f));
      auto metal = std::make_shared<Material>("metal", ColourFromHex(0x7A828C));
      // One template per robot kind, each with its own controller path, such as
      // animation/controllers/squad_robot.json. Slot names and materials are listed in the same
      // order, so an entry added to one list needs its partner in the other.
      for (const char* name : {"squad_robot", "heavy_robot"}) {
        auto t = world.CreateDetachedObject(name);
        SkinnedMeshRenderer& r = t->AddComponent<SkinnedMeshRenderer>();
        r.slotNames = {"body", "joint", "accent", "visor", "metal", "weapon"};
        r.materials = {teams[0], joint, teams[1], visor, metal, joint};
        t->AddComponent<Animator>().controller = std::string("animation/controllers/") + name + ".json";
        templates.push_back(std::move(t));
      }
    }
    for (int i = 0; i < 24; ++i) {
      // Five radii from 5 to 21, with z squeezed by 0.7 and moved 8 forward. For i = 1, a is 0.9
      // and r is 9, which puts the robot near x 5.6, z 12.9.
      const float a = static_cast<float>(i) * 0.9f, r = 5.0f + static_cast<float>(i % 5) * 4.0f;
      const Vec3 at{std::cos(a) * r, 0.0f, 8.0f + std::sin(a) * r * 0.7f};
      if (animated) {
        // Indices 5, 11, 17 and 23 take the heavy template, which gives 4 heavy robots and 20
        // squad robots.
        GameObject* copy = world.Spawn(*templates[i % 6 == 5 ? 1 : 0], Pose{at, Quat(1, 0, 0, 0)});
        copy->GetComponent<Animator>()->SetFloat("Speed", 2.0f);
        robots.push_back(&copy->transform());
      } else {
        robots.push_back(&add("robot", robot, teams[i % 2], at, Vec3(1.0f)));
      }
    }
    for (int i = 0; i < 4; ++i) {
      GameObject& fx = world.CreateObject("sparks");
      fx.transform().SetPosition({-6.0f + static_cast<float>(i) * 4.0f, 0.2f, 12.0f});
      // Looks straight up. The up hint is +Z because +Y would be parallel to the view direction
      // and leave the roll undefined.
      fx.transform().SetRotation(LookRotation({0, 1, 0}, {0, 0, 1}));
      ParticleSystem& p = fx.AddComponent<ParticleSystem>();
      p.settings.rate = 40.0f;
      p.settings.lifetime = {0.3f, 0.7f};
      // Applied after the fields are written. At 40 sparks a second living about 0.5 s, an emitter
      // holds around 20 at once.
      p.ApplySettings();
    }
    GameObject& cam = world.CreateObject("camera");
    cam.transform().SetPosition({0.0f, 1.7f, -12.0f});
    cam.transform().SetEulerAngles({8.0f, 0.0f, 0.0f});
    Camera& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 65.0f;
    camera.isMain = true;
    GameObject& sun = world.CreateObject("sun");
    sun.transform().SetRotation(LookRotation({-0.4f, -1.0f, 0.6f}));
    sun.AddComponent<Light>();
    GameObject& volume = world.CreateObject("volume");
    volume.AddComponent<PostProcessVolume>().bloom.intensity = 0.8f;
  }
  // The render system goes first, then the scene is unloaded while the animation system still
  // exists, and only then is that system released. Keep this order when adding another system.
  ~WorldArena() {
    system.reset();
    world.UnloadSceneNow(*world.activeScene());
    animation.reset();
  }
  // Turns the robots before the tick, so that the tick works on the new angles. Yaw runs at 40
  // degrees a second with 15 degrees between neighbours, wrapped below 360: at t = 10, robot 3
  // gets 445, which becomes 85.
  void Frame() {
    const float t = static_cast<float>(world.time().time);
    for (std::size_t i = 0; i < robots.size(); ++i)
      robots[i]->SetEulerAngles({0.0f, std::fmod(t * 40.0f + static_cast<float>(i) * 15.0f, 360.0f), 0.0f});
    world.Tick(1.0 / 60.0);
  }
};

// Tick returns no plan, so the counters are read from the render system's last frame after the
// loop. The 30 warm-up frames cover half a second of world time.
void BM_WorldArenaFrameHeadless(benchmark::State& state) {
  SetConsoleLogging(false);
  WorldArena arena;
  for (int i = 0; i < 30; ++i) arena.Frame();
  const double allocations = CountAllocations([&] { arena.Frame(); });
  for (auto _ : state) arena.Frame();
  Report(state, arena.system->LastFrame(), allocations);
}
BENCHMARK(BM_WorldArenaFrameHeadless)->Unit(benchmark::kMicrosecond);

// The same arena with 24 animated robots: the frame includes animation (bones written) and the
// render pass gathering every robot part.
void BM_WorldArenaAnimatedRobotsHeadless(benchmark::State& state) {
  SetConsoleLogging(false);
  WorldArena arena(true);
  for (int i = 0; i < 30; ++i) arena.Frame();
  const double allocations = CountAllocations([&] { arena.Frame(); });
  for (auto _ : state) arena.Frame();
  Report(state, arena.system->LastFrame(), allocations);
}
BENCHMARK(BM_WorldArenaAnimatedRobotsHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
