#include "app/GameRunner.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "app/ContentStartup.h"
#include "app/RegisterAll.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioService.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/DirectoryContentSource.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/ActionMap.h"
#include "engine/input/InputService.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StatsOverlay.h"
#include "engine/services/ServiceHub.h"
#include "game/run/ServiceCatalog.h"
#include "engine/services/screens/ServiceScreens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiInputFeed.h"
#include "engine/ui/UiRenderBridge.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr double kHeadlessStep = 1.0 / 60.0;

bool FrameLimitReached(const engine::World& world, const ProgramOptions& options) {
  return options.frames && world.time().frameCount >= *options.frames;
}

// Mouse-as-touch and input recording or replay; false (with one line saying why) when the
// recording cannot be read or written.
bool SetUpInput(engine::InputService& input, const ProgramOptions& options) {
  input.input().Devices().SetMouseAsTouch(options.mouseAsTouch);
  // The action map was checked with the rest of the content; a problem here is still reported.
  const std::string actions = (std::filesystem::path(options.contentDir) / "input" / "actions.json").string();
  for (const engine::ActionMapError& error : input.input().LoadActionMap(actions)) engine::LogError(error.Text());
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

// Loads the first scene once every system its components may join exists; false (having said
// why) when it does not load.
using EnterFirstScene = std::function<bool()>;

int RunHeadless(engine::World& world, const ProgramOptions& options, const EnterFirstScene& enterFirstScene) {
  auto renderer = engine::RenderSystem::CreateHeadless(world, {options.width, options.height});
  engine::InputService input(world, nullptr);
  if (!SetUpInput(input, options)) return 2;
  engine::UiRenderBridge uiDraw(*engine::UiSystem::Find(world), *renderer);
  engine::UiInputFeed uiInput(*engine::UiSystem::Find(world), input);
  if (!enterFirstScene()) return 3;
  while (!world.quitRequested() && !FrameLimitReached(world, options)) world.Tick(kHeadlessStep);
  return 0;
}

// Frames on the headless step through SDL's offscreen video driver (no display needed), then
// the frame `atFrame` is written as a PNG.
int RunScreenshot(engine::World& world, const ProgramOptions& options, const EnterFirstScene& enterFirstScene) {
  engine::WindowSettings settings;
  settings.offscreen = true;
  settings.width = options.width;
  settings.height = options.height;
  engine::RenderSystem::Created created = engine::RenderSystem::CreateWindowed(world, settings);
  if (!created.system) {
    engine::Log(fmt::format("squadfall: cannot render offscreen: {}", created.error));
    return 1;
  }
  world.SetHeadless(false);
  engine::InputService input(world, nullptr);
  if (!SetUpInput(input, options)) return 2;
  engine::UiRenderBridge uiDraw(*engine::UiSystem::Find(world), *created.system);
  engine::UiInputFeed uiInput(*engine::UiSystem::Find(world), input);
  engine::StatsOverlay stats(*created.system);
  if (options.stats) created.system->AddOverlaySource(&stats);
  if (!enterFirstScene()) return 3;
  while (!world.quitRequested() && world.time().frameCount < options.atFrame) world.Tick(kHeadlessStep);
  if (auto error = created.system->WriteScreenshot(options.screenshot)) {
    engine::Log(fmt::format("squadfall: {}", *error));
    return 1;
  }
  engine::Log(fmt::format("squadfall: wrote {} (frame {}, {} draw calls)", options.screenshot,
                          world.time().frameCount, created.system->Stats().drawCalls));
  return 0;
}

// Real-time frames in a window; the input service pumps the platform's events at the start of
// each frame, hands window events to the window and passes a quit on to the world.
int RunWindowed(engine::World& world, const ProgramOptions& options, const EnterFirstScene& enterFirstScene) {
  engine::WindowSettings settings;
  settings.width = options.width;
  settings.height = options.height;
  engine::RenderSystem::Created created = engine::RenderSystem::CreateWindowed(world, settings);
  if (!created.system) {
    engine::Log(fmt::format("squadfall: {}", created.error));
    return 1;
  }
  engine::Window& window = *created.system->window();
  world.SetHeadless(false);
  engine::InputService input(world, engine::SdlInput::Open());
  input.screen().AttachWindow(window.sdlWindow());
  if (input.sdl()) input.sdl()->SetOtherEventHandler([&window](const SDL_Event& event) { window.HandleEvent(event); });
  if (!SetUpInput(input, options)) return 2;
  engine::UiRenderBridge uiDraw(*engine::UiSystem::Find(world), *created.system);
  engine::UiInputFeed uiInput(*engine::UiSystem::Find(world), input);
  engine::StatsOverlay stats(*created.system);
  if (options.stats) created.system->AddOverlaySource(&stats);
  if (!enterFirstScene()) return 3;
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
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  RegisterAllTypes(registry);
  RegisterContentFormats(engine::ContentValidator::Global(), engine::AssetLoaderRegistry::Global(),
                         engine::RecordCheckRegistry::Global());
  const std::optional<std::filesystem::path> contentDir = ResolveContentDir(options);
  if (!contentDir) return 3;
  if (options.validateContent) return ValidateContent(registry, *contentDir);

  ProgramOptions run = options;
  run.contentDir = contentDir->string();
  engine::World world(registry);
  world.SetHeadless(options.headless);
  // Content first: the library and scene manager must outlive nothing but the world.
  engine::ContentLibrary content(world, std::make_unique<engine::DirectoryContentSource>(*contentDir));
  engine::ContentErrors contentErrors;
  if (!content.LoadSettings(contentErrors)) {
    contentErrors.Log();
    engine::Log(fmt::format("squadfall: the content in {} has problems (see --validate-content)", contentDir->string()));
    return 3;
  }
  const std::optional<std::string> firstScene = StartSceneName(options, content.build());
  if (!firstScene) return 2;
  engine::SceneManager scenes(world, content);
  engine::ServiceHub services(world, options.dataDir, GameServiceSettings());
  engine::AudioService audio(world, engine::AudioService::Options{options.headless, options.audioCapture});
  engine::NavigationSystem navigation(world, std::filesystem::path(options.dataDir) / "navmesh");
  engine::PhysicsSystem physics(world, content.layers());
  engine::UiSystem ui(world);
  engine::TweenSystem tweens(world);
  engine::AnimationSystem animation(world, *contentDir);
  // The services' own screens (leaderboards, achievements, adverts, the rating dialog).
  engine::ServiceScreens serviceScreens(ui, services, engine::ServiceScreens::Settings{"Squadfall"});
  const EnterFirstScene enterFirstScene = [&] {
    if (scenes.LoadSceneNow(*firstScene, engine::LoadSceneMode::Single, contentErrors)) return true;
    contentErrors.Log();
    engine::Log(fmt::format("squadfall: the scene '{}' did not load", *firstScene));
    return false;
  };
  int status = 0;
  if (!run.screenshot.empty()) status = RunScreenshot(world, run, enterFirstScene);
  else if (run.headless) status = RunHeadless(world, run, enterFirstScene);
  else status = RunWindowed(world, run, enterFirstScene);
  scenes.UnloadAllNow();  // the objects' hooks still find the systems made here
  return status;
}
