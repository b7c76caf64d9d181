#include "app/GameStack.h"

#include <SDL.h>

#include <fmt/format.h>

#include "app/ContentStartup.h"
#include "app/RegisterAll.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioService.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/DirectoryContentSource.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/ActionMap.h"
#include "engine/input/InputService.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StatsOverlay.h"
#include "engine/services/ServiceHub.h"
#include "engine/services/screens/ServiceScreens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiInputFeed.h"
#include "engine/ui/UiRenderBridge.h"
#include "engine/ui/UiSystem.h"
#include "game/ai/AIDebugView.h"
#include "game/session/ServiceCatalog.h"

namespace {

// Mouse-as-touch and input recording or replay; false (with one line saying why) when the
// recording cannot be read or written.
bool SetUpInput(engine::InputService& input, const ProgramOptions& options) {
  input.input().Devices().SetMouseAsTouch(options.mouseAsTouch);
  // The action map was checked with the rest of the content; a problem here is still reported.
  const std::string actions = (std::filesystem::path(options.contentDir) / "input" / "actions.json").string();
  input.input().LoadActionMap(actions).Log();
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

}  // namespace

// The static flag lets a second stack in the same process, as in tests, reuse the global
// registries without registering everything again.
engine::TypeRegistry& GameStack::ProgramRegistry() {
  static bool registered = false;
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  if (!registered) {
    registered = true;
    RegisterAllTypes(registry);
    RegisterContentFormats(engine::ContentValidator::Global(), engine::AssetLoaderRegistry::Global(),
                           engine::RecordCheckRegistry::Global());
  }
  return registry;
}

// The options are copied, so the caller's object may go away while the stack lives.
GameStack::GameStack(const ProgramOptions& options) : options_(options) {}

GameStack::~GameStack() {
  // scenes_ is still null when Build stopped at the content settings.
  if (scenes_) scenes_->UnloadAllNow();  // the objects' hooks still find the systems made here
}

std::unique_ptr<GameStack> GameStack::Create(const ProgramOptions& options, Display display, int& status) {
  // The constructor is private, which rules out make_unique here.
  std::unique_ptr<GameStack> stack(new GameStack(options));
  if (!stack->Build(display, status)) return nullptr;
  status = 0;
  return stack;
}

bool GameStack::Build(Display display, int& status) {
  const bool headless = display == Display::Headless;
  // Only a window plays sound: a headless run or a screenshot never opens the sound device (nor
  // makes its driver print anything).
  const bool silent = display != Display::Window || options_.headless;
  world_ = std::make_unique<engine::World>(ProgramRegistry());
  world_->SetHeadless(headless || options_.headless);
  // Content first: the library and scene manager must outlive nothing but the world.
  content_ = std::make_unique<engine::ContentLibrary>(
      *world_, std::make_unique<engine::DirectoryContentSource>(options_.contentDir));
  engine::ContentErrors errors;
  if (!content_->LoadSettings(errors)) {
    errors.Log();
    engine::Log(fmt::format("squadfall: the content in {} has problems (see --validate-content)", options_.contentDir));
    status = 3;
    return false;
  }
  scenes_ = std::make_unique<engine::SceneManager>(*world_, *content_);
  services_ = std::make_unique<engine::ServiceHub>(*world_, options_.dataDir, GameServiceSettings());
  navigation_ =
      std::make_unique<engine::NavigationSystem>(*world_, std::filesystem::path(options_.dataDir) / "navmesh");
  physics_ = std::make_unique<engine::PhysicsSystem>(*world_, content_->layers());
  ui_ = std::make_unique<engine::UiSystem>(*world_);
  tweens_ = std::make_unique<engine::TweenSystem>(*world_);
  animation_ = std::make_unique<engine::AnimationSystem>(*world_, options_.contentDir);
  // The services' own screens (leaderboards, achievements, adverts, the rating dialog).
  serviceScreens_ =
      std::make_unique<engine::ServiceScreens>(*ui_, *services_, engine::ServiceScreens::Settings{"Squadfall"});

  if (headless) {
    // Headless play needs what the cameras see (visibility events), never the drawing work.
    renderer_ = engine::RenderSystem::CreateHeadless(*world_, {options_.width, options_.height},
                                                     engine::HeadlessWork::VisibilityOnly);
    input_ = std::make_unique<engine::InputService>(*world_, nullptr);
  } else {
    engine::WindowSettings settings;
    settings.offscreen = display == Display::Offscreen;
    settings.width = options_.width;
    settings.height = options_.height;
    engine::RenderSystem::Created created = engine::RenderSystem::CreateWindowed(*world_, settings);
    if (!created.system) {
      engine::Log(settings.offscreen ? fmt::format("squadfall: cannot render offscreen: {}", created.error)
                                     : fmt::format("squadfall: {}", created.error));
      status = 1;
      return false;
    }
    renderer_ = std::move(created.system);
    world_->SetHeadless(false);
    if (display == Display::Window) {
      engine::Window& window = *renderer_->window();
      input_ = std::make_unique<engine::InputService>(*world_, engine::SdlInput::Open());
      input_->screen().AttachWindow(window.sdlWindow());
      if (input_->sdl())
        input_->sdl()->SetOtherEventHandler([&window](const SDL_Event& event) { window.HandleEvent(event); });
    } else {
      input_ = std::make_unique<engine::InputService>(*world_, nullptr);
    }
  }
  if (!SetUpInput(*input_, options_)) {
    status = 2;
    return false;
  }
  // The sound device last: a run that cannot start (no display, a bad input file) says why in
  // its one line, without the sound driver's.
  engine::AudioService::Options audio{silent, options_.audioCapture};
  audio.musicCacheDir = (std::filesystem::path(options_.dataDir) / "music").string();
  audio_ = std::make_unique<engine::AudioService>(*world_, audio);
  uiDraw_ = std::make_unique<engine::UiRenderBridge>(*ui_, *renderer_);
  uiInput_ = std::make_unique<engine::UiInputFeed>(*ui_, *input_);
  stats_ = std::make_unique<engine::StatsOverlay>(*renderer_);
  if (options_.stats && !headless) renderer_->AddOverlaySource(stats_.get());
  // The AI debug view lives for the whole program, over whichever arena is loaded.
  engine::GameObject& debug = world_->Adopt(world_->CreateDetachedObject("AIDebugView"), world_->persistentScene());
  aiDebug_ = &debug.AddComponent<SquadAI::AIDebugView>();
  aiDebug_->SetShown(options_.aiDebug);
  return true;
}

bool GameStack::FinishOutputs() {
  const bool recorded = input_->StopRecording();
  const bool captured = audio_->FinishCapture();
  return recorded && captured;
}

std::optional<std::string> GameStack::FirstScene() const { return StartSceneName(options_, content_->build()); }

// Loading is immediate and in Single mode. The collected errors are logged first, then one line
// naming the scene.
bool GameStack::EnterScene(std::string_view name) {
  engine::ContentErrors errors;
  if (scenes_->LoadSceneNow(name, engine::LoadSceneMode::Single, errors)) return true;
  errors.Log();
  engine::Log(fmt::format("squadfall: the scene '{}' did not load", name));
  return false;
}
