#pragma once
// SceneManager: loads and unloads the scenes of the build list (content/build.json) by name or
// build index, and raises the level-loaded notification. Every operation is queued and runs in
// the frame's scene-operations phase (after platform events, before the start pass and the
// physics steps), in request order:
//   - A synchronous load runs, whole, at the next phase (the start of the next frame).
//   - An asynchronous load is built at the next phase (progress 0.9) and let in at a later phase,
//     at the earliest one frame after that, once allowSceneActivation is true. The old scene
//     keeps running meanwhile.
//   - Operations run strictly in order: one that waits (a held-back load) holds back every later
//     operation, which stays queued with progress 0 until it is let in.
//   - An operation requested during a phase (from a hook or listener of a scene being let in)
//     runs at the next frame's phase.
// Letting a scene in (a replacing load): destroy every object of every non-persistent scene at
// once (disable and destroyed hooks run, references empty), make the new scene active, create
// its objects (all creation hooks, then enables), run the start pass, then raise levelLoaded.
// No frame update ever sees a half-replaced world. A load with content problems changes
// nothing; its operation fails and the problems are logged.
//
// Owned by the program next to its World and ContentLibrary, destroyed before both.
#include <deque>
#include <memory>
#include <string_view>

#include "engine/content/SceneOperation.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace engine {

class ContentLibrary;
class Scene;

class SceneManager {
 public:
  SceneManager(World& world, ContentLibrary& library);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The most recently constructed manager that still exists, or nullptr.
  static SceneManager* Current();

  // Loads at the next scene-operations phase. Never null; a scene missing from the build list
  // gives an operation that has already failed (logged).
  std::shared_ptr<SceneOperation> LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneOperation> LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Builds at the next phase, lets the scene in at a later one (see above).
  std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Unloads, at the next phase, the first loaded scene of that name (or build index): its objects
  // are destroyed at once. Fails (logged) when no such scene is loaded or it is the only one.
  std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name);
  std::shared_ptr<SceneOperation> UnloadSceneAsync(int buildIndex);
  // Loads and lets the scene in now. Only outside a frame (start-up, tools, tests). False, with
  // the problems added to `errors`, when the scene does not load; nothing changes then.
  bool LoadSceneNow(std::string_view name, LoadSceneMode mode, ContentErrors& errors);

  // Destroys every object of every scene, the persistent scene's too, at once. For the end of
  // the program, while the systems the objects' hooks use still exist. Only outside a frame.
  void UnloadAllNow();

  // Loaded scenes, the persistent scene not counted.
  int sceneCount() const;
  Scene* activeScene() const { return world_.activeScene(); }
  // The active scene's build index, or -1 without one (or for a scene made by code).
  int activeSceneBuildIndex() const;
  // Queued operations not yet finished.
  int pendingCount() const { return static_cast<int>(queue_.size()); }

  // Raised when a scene has been let in (replacing or additive, including a held-back load at
  // its activation): the old scenes' destroyed hooks have run, the new scene's objects can be
  // found, its start pass has run, and none of its physics steps has. Listeners run in the
  // order added.
  Event<const Scene&, LoadSceneMode> levelLoaded;

 private:
  std::shared_ptr<SceneOperation> Queue(SceneOperation::Kind kind, std::string_view name, int index, LoadSceneMode mode,
                                        bool async);
  std::shared_ptr<SceneOperation> Fail(SceneOperation::Kind kind, std::string name, int index, LoadSceneMode mode,
                                       std::string reason);
  void RunPhase();
  bool Advance(SceneOperation& operation, std::int64_t frame);
  void Build(SceneOperation& operation);
  void LetIn(SceneOperation& operation);
  void Unload(SceneOperation& operation);
  static void Finish(SceneOperation& operation, bool failed);

  World& world_;
  ContentLibrary& library_;
  PhaseHookId hook_ = 0;
  std::deque<std::shared_ptr<SceneOperation>> queue_;
  SceneManager* previous_ = nullptr;
};

}  // namespace engine
