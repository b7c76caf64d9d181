#include "app/GameRunner.h"

#include <SDL.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/AutoplayRunner.h"
#include "app/ContentStartup.h"
#include "app/FramePacer.h"
#include "app/GameStack.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace {

// At this step 600 frames are ten seconds of game time, however long they take to compute.
constexpr double kHeadlessStep = 1.0 / 60.0;

// Without --frames the limit is empty and is never reached.
bool FrameLimitReached(const engine::World& world, const ProgramOptions& options) {
  return options.frames && world.time().frameCount >= *options.frames;
}

int RunHeadless(GameStack& game, const ProgramOptions& options) {
  engine::World& world = game.world();
  while (!world.quitRequested() && !FrameLimitReached(world, options)) world.Tick(kHeadlessStep);
  return 0;
}

// Frames on the headless step through SDL's offscreen video driver (no display needed), then
// the frame `atFrame` is written as a PNG.
int RunScreenshot(GameStack& game, const ProgramOptions& options) {
  engine::World& world = game.world();
  while (!world.quitRequested() && world.time().frameCount < options.atFrame) world.Tick(kHeadlessStep);
  if (auto error = game.renderer().WriteScreenshot(options.screenshot)) {
    engine::Log(fmt::format("squadfall: {}", *error));
    return 1;
  }
  engine::Log(fmt::format("squadfall: wrote {} (frame {}, {} draw calls)", options.screenshot, world.time().frameCount,
                          game.renderer().Stats().drawCalls));
  return 0;
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Real-time frames in a window, paced by FramePacer; the input service pumps the platform's
// events at the start of each frame, hands window events to the window and passes a quit on to
// the world. While the window is hidden or minimized no frame runs: events are still taken in,
// so a quit ends the run, and the world resumes where it was.
int RunWindowed(GameStack& game, const ProgramOptions& options) {
  engine::World& world = game.world();
  engine::Window& window = *game.renderer().window();
  FramePacer pacer(SteadySeconds, SleepSeconds);
  SDL_DisplayMode mode{};
  const int refreshRate = SDL_GetWindowDisplayMode(window.sdlWindow(), &mode) == 0 ? mode.refresh_rate : 0;
  while (!world.quitRequested() && !FrameLimitReached(world, options)) {
    if (window.CloseRequested()) world.RequestQuit();
    const Uint32 flags = SDL_GetWindowFlags(window.sdlWindow());
    const FramePacer::Window state{SDL_GL_GetSwapInterval() != 0,
                                   (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0, refreshRate};
    const std::optional<double> delta = pacer.NextFrame(state, world.targetFrameRate());
    if (!delta) {
      SDL_PumpEvents();  // updates the window's flags; the events stay queued for the next frame
      if (SDL_HasEvent(SDL_QUIT)) world.RequestQuit();
      continue;
    }
    world.Tick(*delta);
  }
  return 0;
}

// Autoplay plays in a fresh data folder of its own, removed afterwards: the bot's runs never
// change the player's saved progress, and no earlier progress changes the bot's runs.
int RunAutoplayGame(ProgramOptions run) {
  std::error_code error;
  const std::filesystem::path data =
      std::filesystem::temp_directory_path(error) / ("squadfall-autoplay-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data, error);
  if (!std::filesystem::create_directories(data, error)) {
    engine::Log(fmt::format("squadfall: cannot make the autoplay data folder {}: {}", data.string(), error.message()));
    return 1;
  }
  run.dataDir = data.string();
  int status = 0;
  {
    std::unique_ptr<GameStack> game = GameStack::Create(run, GameStack::Display::Headless, status);
    if (game) {
      status = RunAutoplay(*game, run);
      if (!game->FinishOutputs() && status == 0) status = 1;
    }
  }
  std::filesystem::remove_all(data, error);
  return status;
}

}  // namespace

int RunGame(const ProgramOptions& given) {
  ProgramOptions options = given;
  // A recording of autoplay runs carries their parameters, the seed among them.
  if (std::optional<std::string> problem = TakeAutoplayRecording(options)) {
    engine::Log(*problem);
    return 2;
  }
  engine::GlobalRandom().Seed(options.seed);
  engine::TypeRegistry& registry = GameStack::ProgramRegistry();
  const std::optional<std::filesystem::path> contentDir = ResolveContentDir(options);
  if (!contentDir) return 3;
  if (!CheckSystemFonts()) return 3;
  if (options.validateContent) return ValidateContent(registry, *contentDir);

  ProgramOptions run = options;
  run.contentDir = contentDir->string();
  if (run.autoplay) return RunAutoplayGame(run);
  const GameStack::Display display = !run.screenshot.empty() ? GameStack::Display::Offscreen
                                     : run.headless          ? GameStack::Display::Headless
                                                             : GameStack::Display::Window;
  int status = 0;
  std::unique_ptr<GameStack> game = GameStack::Create(run, display, status);
  if (!game) return status;
  const std::optional<std::string> firstScene = game->FirstScene();
  if (!firstScene) return 2;
  if (!game->EnterScene(*firstScene)) return 3;
  status = display == GameStack::Display::Offscreen  ? RunScreenshot(*game, run)
           : display == GameStack::Display::Headless ? RunHeadless(*game, run)
                                                     : RunWindowed(*game, run);
  // Outputs written during the run that could not be finished make a successful run a failed
  // one (see OutputPlaces.h).
  if (!game->FinishOutputs() && status == 0) status = 1;
  return status;
}
