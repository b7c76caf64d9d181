#include "app/GameRunner.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <string_view>

#include "app/RegisterAll.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/services/ServiceHub.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr double kHeadlessStep = 1.0 / 60.0;

bool FrameLimitReached(const engine::World& world, const ProgramOptions& options) {
  return options.frames && world.time().frameCount >= *options.frames;
}

int RunHeadless(engine::World& world, const ProgramOptions& options) {
  while (!world.quitRequested() && !FrameLimitReached(world, options)) world.Tick(kHeadlessStep);
  return 0;
}

// SDL falls back to its offscreen driver when no display server answers; unless that driver was
// asked for (screenshots, tests), there is nothing to show a player.
bool OnlyFallbackDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return true;
  std::string_view name(driver);
  return (name == "offscreen" || name == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr;
}

int RunWindowed(engine::World& world, const ProgramOptions& options) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || OnlyFallbackDisplay()) {
    engine::Log("squadfall: no display is available; run with --headless");
    SDL_Quit();
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Squadfall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    engine::Log(fmt::format("squadfall: no display is available ({}); run with --headless", SDL_GetError()));
    SDL_Quit();
    return 1;
  }
  world.SetHeadless(false);
  auto last = std::chrono::steady_clock::now();
  while (!world.quitRequested() && !FrameLimitReached(world, options)) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) world.RequestQuit();
    auto now = std::chrono::steady_clock::now();
    world.Tick(std::chrono::duration<double>(now - last).count());
    last = now;
    SDL_Delay(1);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace

int RunGame(const ProgramOptions& options) {
  engine::GlobalRandom().Seed(options.seed);
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  RegisterAllTypes(registry);
  engine::World world(registry);
  world.SetHeadless(options.headless);
  world.CreateScene("Empty", 0);
  engine::ServiceHub services(world, options.dataDir, engine::ServiceHub::Settings{});
  engine::NavigationSystem navigation(world, std::filesystem::path(options.dataDir) / "navmesh");
  engine::PhysicsSystem physics(world);
  engine::UiSystem ui(world);
  engine::TweenSystem tweens(world);
  return options.headless ? RunHeadless(world, options) : RunWindowed(world, options);
}
