#include "app/GameRunner.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <string_view>

#include "app/RegisterAll.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/services/ServiceHub.h"

namespace {

constexpr double kHeadlessStep = 1.0 / 60.0;

bool FrameLimitReached(const engine::World& world, const ProgramOptions& options) {
  return options.frames && world.time().frameCount >= *options.frames;
}

// Mouse-as-touch and input recording or replay; false (with one line saying why) when the
// recording cannot be read or written.
bool SetUpInput(engine::InputService& input, const ProgramOptions& options) {
  input.input().Devices().SetMouseAsTouch(options.mouseAsTouch);
  if (!options.replayInput.empty()) {
    engine::InputReplay::Load replay = engine::InputReplay::Read(options.replayInput);
    if (!replay.replay) {
      engine::Log(fmt::format("squadfall: {}", replay.error));
      return false;
    }
    input.StartReplay(std::move(replay.replay));
  }
  if (!options.recordInput.empty()) {
    auto recorder = engine::InputRecorder::Create(options.recordInput);
    if (!recorder) return false;
    input.StartRecording(std::move(recorder));
  }
  return true;
}

int RunHeadless(engine::World& world, const ProgramOptions& options) {
  engine::InputService input(world, nullptr);
  if (!SetUpInput(input, options)) return 2;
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

// Real-time frames in `window`; the input service pumps the platform's events at the start of
// each frame and passes a quit on to the world.
int RunWindowFrames(engine::World& world, const ProgramOptions& options, SDL_Window* window) {
  engine::InputService input(world, engine::SdlInput::Open());
  input.screen().AttachWindow(window);
  if (!SetUpInput(input, options)) return 2;
  auto last = std::chrono::steady_clock::now();
  while (!world.quitRequested() && !FrameLimitReached(world, options)) {
    auto now = std::chrono::steady_clock::now();
    world.Tick(std::chrono::duration<double>(now - last).count());
    last = now;
    SDL_Delay(1);
  }
  return 0;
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
  const int status = RunWindowFrames(world, options, window);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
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
  engine::AudioService audio(world, engine::AudioService::Options{options.headless, options.audioCapture});
  engine::NavigationSystem navigation(world, std::filesystem::path(options.dataDir) / "navmesh");
  engine::PhysicsSystem physics(world);
  return options.headless ? RunHeadless(world, options) : RunWindowed(world, options);
}
