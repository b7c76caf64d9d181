#pragma once
// GameStack: the whole game as the program runs it: the world, the content and scene manager,
// the services, sound, navigation, physics, UI, tweens, animation, input and a renderer, wired
// in the order their hooks expect. The program runs its frames on one; so do the end-to-end
// tests, headless or offscreen. Built over an existing content folder and data folder.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/ProgramOptions.h"

namespace engine {
class AnimationSystem;
class AudioService;
class ContentLibrary;
class InputService;
class NavigationSystem;
class PhysicsSystem;
class RenderSystem;
class SceneManager;
class ServiceHub;
class ServiceScreens;
class StatsOverlay;
class TweenSystem;
class TypeRegistry;
class UiInputFeed;
class UiRenderBridge;
class UiSystem;
class World;
}  // namespace engine

namespace SquadAI {
class AIDebugView;
}

class GameStack {
 public:
  enum class Display { Headless, Offscreen, Window };

  // Registers the game's types and content formats with the global registries, once.
  static engine::TypeRegistry& ProgramRegistry();

  // Builds the game over `options.contentDir` (which must be resolved) and `options.dataDir`;
  // only a window plays sound (options.headless keeps it silent too); a headless or offscreen
  // display never opens the sound device.
  // Null, with the exit status in `status` (1 no renderer, 2 bad input options, 3 bad content)
  // after a line saying why.
  static std::unique_ptr<GameStack> Create(const ProgramOptions& options, Display display, int& status);
  ~GameStack();
  GameStack(const GameStack&) = delete;
  GameStack& operator=(const GameStack&) = delete;

  // Loads the scene `name` at once; false (having logged why) when it does not load.
  bool EnterScene(std::string_view name);
  // The scene the program starts in (--scene, else build index 0), or nullopt (logged).
  std::optional<std::string> FirstScene() const;
  // Closes the input recording and the sound capture; false when either could not be written
  // whole (each failure logged in one line). Call once, after the last frame.
  bool FinishOutputs();

  engine::World& world() { return *world_; }
  engine::ContentLibrary& content() { return *content_; }
  engine::SceneManager& scenes() { return *scenes_; }
  engine::ServiceHub& services() { return *services_; }
  engine::InputService& input() { return *input_; }
  engine::RenderSystem& renderer() { return *renderer_; }
  const ProgramOptions& options() const { return options_; }
  // The AI debug view, on an object that survives scene loads; shown from the start with
  // --ai-debug, toggled by the action "AIDebug".
  SquadAI::AIDebugView& aiDebugView() { return *aiDebug_; }

 private:
  explicit GameStack(const ProgramOptions& options);
  bool Build(Display display, int& status);

  ProgramOptions options_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::ContentLibrary> content_;
  std::unique_ptr<engine::SceneManager> scenes_;
  std::unique_ptr<engine::ServiceHub> services_;
  std::unique_ptr<engine::AudioService> audio_;
  std::unique_ptr<engine::NavigationSystem> navigation_;
  std::unique_ptr<engine::PhysicsSystem> physics_;
  std::unique_ptr<engine::UiSystem> ui_;
  std::unique_ptr<engine::TweenSystem> tweens_;
  std::unique_ptr<engine::AnimationSystem> animation_;
  std::unique_ptr<engine::ServiceScreens> serviceScreens_;
  std::unique_ptr<engine::RenderSystem> renderer_;
  std::unique_ptr<engine::InputService> input_;
  std::unique_ptr<engine::UiRenderBridge> uiDraw_;
  std::unique_ptr<engine::UiInputFeed> uiInput_;
  std::unique_ptr<engine::StatsOverlay> stats_;
  SquadAI::AIDebugView* aiDebug_ = nullptr;  // owned by its object in the persistent scene
};
