#include "app/GameRunner.h"

#include <chrono>

#include "app/ContentStartup.h"
#include "app/GameStack.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace {

constexpr double kHeadlessStep = 1.0 / 60.0;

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
  engine::Log(fmt::format("squadfall: wrote {} (frame {}, {} draw calls)", options.screenshot,
                          world.time().frameCount, game.renderer().Stats().drawCalls));
  return 0;
}

// Real-time frames in a window; the input service pumps the platform's events at the start of
// each frame, hands window events to the window and passes a quit on to the world.
int RunWindowed(GameStack& game, const ProgramOptions& options) {
  engine::World& world = game.world();
  engine::Window& window = *game.renderer().window();
  auto last = std::chrono::steady_clock::now();
  while (!world.quitRequested() && !FrameLimitReached(world, options)) {
    if (window.CloseRequested()) world.RequestQuit();
    auto now = std::chrono::steady_clock::now();
    world.Tick(std::chrono::duration<double>(now - last).count());
    last = now;
  }
  return 0;
}

}  // namespace

int RunGame(const ProgramOptions& options) {
  engine::GlobalRandom().Seed(options.seed);
  engine::TypeRegistry& registry = GameStack::ProgramRegistry();
  const std::optional<std::filesystem::path> contentDir = ResolveContentDir(options);
  if (!contentDir) return 3;
  if (!CheckSystemFonts()) return 3;
  if (options.validateContent) return ValidateContent(registry, *contentDir);

  ProgramOptions run = options;
  run.contentDir = contentDir->string();
  const GameStack::Display display = !run.screenshot.empty() ? GameStack::Display::Offscreen
                                     : run.headless          ? GameStack::Display::Headless
                                                             : GameStack::Display::Window;
  int status = 0;
  std::unique_ptr<GameStack> game = GameStack::Create(run, display, status);
  if (!game) return status;
  const std::optional<std::string> firstScene = game->FirstScene();
  if (!firstScene) return 2;
  if (!game->EnterScene(*firstScene)) return 3;
  if (display == GameStack::Display::Offscreen) return RunScreenshot(*game, run);
  if (display == GameStack::Display::Headless) return RunHeadless(*game, run);
  return RunWindowed(*game, run);
}
