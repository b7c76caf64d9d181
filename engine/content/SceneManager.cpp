/*
 * Runs scene loads and unloads from a queue that a hook on the world's scene-operations phase
 * drains from the front. A request is checked against the build list at the call, then either
 * queued or handed back already failed. RunPhase gives the front operation to Advance, which
 * unloads, builds or lets in. A load has two halves, Build, which leaves detached roots in the
 * operation, and LetIn, which moves them into a new scene; LoadSceneNow runs both back to back
 * without the queue.
 */
#include "engine/content/SceneManager.h"

#include <fmt/format.h>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// The newest manager; each one remembers its predecessor in previous_, so they form a stack.
SceneManager* g_current = nullptr;
}  // namespace

SceneManager::SceneManager(World& world, ContentLibrary& library) : world_(world), library_(library) {
  // The hook captures this, so the destructor has to remove it before anything else goes.
  hook_ = world_.AddPhaseHook(FramePhase::SceneOperations, [this] { RunPhase(); });
  previous_ = g_current;
  g_current = this;
}

SceneManager::~SceneManager() {
  world_.RemovePhaseHook(hook_);
  // Queued operations never finish; their built objects die with them.
  for (auto& operation : queue_) {
    // A caller may still hold a handle to the operation, so its objects are released here, while
    // the world exists, and not with the last handle.
    operation->roots_.clear();
    operation->errors_.Add("", "", "the scene manager was destroyed");
    Finish(*operation, true);
  }
  queue_.clear();
  if (g_current == this) g_current = previous_;
}

SceneManager* SceneManager::Current() { return g_current; }

// ---------------------------------------------------------------- requests

std::shared_ptr<SceneOperation> SceneManager::Fail(SceneOperation::Kind kind, std::string name, int index,
                                                   LoadSceneMode mode, std::string reason) {
  auto operation = std::make_shared<SceneOperation>(kind, std::move(name), index, mode, true);
  // Logged first, because the next line moves the text away.
  LogError(reason);
  operation->errors_.Add("build.json", "", std::move(reason));
  Finish(*operation, true);
  return operation;
}

std::shared_ptr<SceneOperation> SceneManager::Queue(SceneOperation::Kind kind, std::string_view name, int index,
                                                    LoadSceneMode mode, bool async) {
  // Resolve the name or index now so a wrong one fails at the call.
  const BuildSettings& build = library_.build();
  // An empty name means "use the index", which is what the index overloads pass. The name
  // overloads pass index -1, replaced below by the position in the build list.
  std::string sceneName(name);
  if (sceneName.empty()) {
    const std::string* found = build.NameAt(index);
    if (!found) return Fail(kind, "", index, mode, fmt::format("no scene has build index {} in build.json", index));
    sceneName = *found;
  } else if (auto found = build.IndexOf(sceneName)) {
    index = *found;
  } else {
    return Fail(kind, sceneName, -1, mode, fmt::format("no scene '{}' in build.json", sceneName));
  }
  auto operation = std::make_shared<SceneOperation>(kind, std::move(sceneName), index, mode, async);
  // RunPhase compares this stamp with the current frame to hold back requests made in the same
  // frame.
  operation->requestFrame_ = world_.time().frameCount;
  queue_.push_back(operation);
  return operation;
}

std::shared_ptr<SceneOperation> SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  return Queue(SceneOperation::Kind::Load, name, -1, mode, false);
}
std::shared_ptr<SceneOperation> SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  return Queue(SceneOperation::Kind::Load, {}, buildIndex, mode, false);
}
std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  return Queue(SceneOperation::Kind::Load, name, -1, mode, true);
}
std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  return Queue(SceneOperation::Kind::Load, {}, buildIndex, mode, true);
}
std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  // The mode is only a filler here; Unload does not read it.
  return Queue(SceneOperation::Kind::Unload, name, -1, LoadSceneMode::Additive, true);
}
std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
  return Queue(SceneOperation::Kind::Unload, {}, buildIndex, LoadSceneMode::Additive, true);
}

bool SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode, ContentErrors& errors) {
  auto index = library_.build().IndexOf(name);
  if (!index) {
    errors.Add("build.json", "", fmt::format("no scene '{}' in build.json", name));
    return false;
  }
  // This operation never enters the queue, so it runs ahead of queued requests and leaves them
  // waiting.
  SceneOperation operation(SceneOperation::Kind::Load, std::string(name), *index, mode, false);
  Build(operation);
  if (!operation.failed_) LetIn(operation);
  errors.Append(operation.errors_);
  return !operation.failed_;
}

void SceneManager::UnloadAllNow() {
  std::vector<Scene*> loaded;
  for (const auto& scene : world_.scenes())
    if (!scene->persistent()) loaded.push_back(scene.get());
  for (Scene* scene : loaded) world_.UnloadSceneNow(*scene);
  // The persistent scene is emptied, not unloaded. The roots are read again on each pass, so a
  // root added by a destroyed hook goes too.
  Scene& persistent = world_.persistentScene();
  while (!persistent.roots().empty()) world_.DestroyNow(*persistent.roots().back());
}

// ---------------------------------------------------------------- queries

int SceneManager::sceneCount() const {
  int count = 0;
  for (const auto& scene : world_.scenes()) count += scene->persistent() ? 0 : 1;
  return count;
}

int SceneManager::activeSceneBuildIndex() const {
  const Scene* scene = world_.activeScene();
  return scene ? scene->buildIndex() : -1;
}

// ---------------------------------------------------------------- the phase

void SceneManager::RunPhase() {
  const std::int64_t frame = world_.time().frameCount;
  // Requests are appended with the current frame count, so the first one that is too new ends the
  // pass. One made in frame 10 can run from frame 11 on.
  while (!queue_.empty()) {
    // Keep the operation alive while it runs: hooks may drop every other handle to it.
    std::shared_ptr<SceneOperation> operation = queue_.front();
    if (operation->requestFrame_ >= frame) break;  // asked for during this phase
    if (!Advance(*operation, frame)) break;
    // Hooks can only append to the queue, so the front is still the operation that just ran.
    queue_.pop_front();
  }
}

// Returns true when the operation is finished, failed or not, and may leave the queue; false keeps
// it at the front, blocking those behind. An asynchronous load requested in frame 10 is built in
// 11 and let in at 12 at the earliest, while a synchronous one falls through from Build to LetIn
// in one call.
bool SceneManager::Advance(SceneOperation& operation, std::int64_t frame) {
  if (operation.kind_ == SceneOperation::Kind::Unload) {
    Unload(operation);
    return true;
  }
  if (!operation.built_) {
    Build(operation);
    if (operation.failed_) {
      LogError(fmt::format("the scene '{}' did not load:", operation.sceneName_));
      operation.errors_.Log();
      return true;
    }
    operation.builtFrame_ = frame;
    if (operation.async_) return false;  // let in at a later frame
  } else if (!operation.allowSceneActivation_ || frame <= operation.builtFrame_) {
    return false;
  }
  LetIn(operation);
  return true;
}

void SceneManager::Build(SceneOperation& operation) {
  auto roots = library_.BuildScene(operation.sceneName_, operation.errors_);
  if (!roots) {
    Finish(operation, true);
    return;
  }
  operation.roots_ = std::move(*roots);
  operation.built_ = true;
}

void SceneManager::LetIn(SceneOperation& operation) {
  if (operation.mode_ == LoadSceneMode::Single) {
    // Collect first: unloading edits the world's scene list.
    std::vector<Scene*> old;
    for (const auto& scene : world_.scenes())
      if (!scene->persistent()) old.push_back(scene.get());
    for (Scene* scene : old) world_.UnloadSceneNow(*scene);
  }
  Scene& scene = world_.CreateScene(operation.sceneName_, operation.buildIndex_);
  // Set before the roots are adopted, so creation hooks already see the new scene as active.
  if (operation.mode_ == LoadSceneMode::Single) world_.SetActiveScene(scene);
  // One batch: every creation of the scene runs before any of its enables.
  world_.BeginBatch();
  for (auto& root : operation.roots_) world_.Adopt(std::move(root), scene);
  world_.EndBatch();
  operation.roots_.clear();
  world_.RunStartPass();
  // Marked done before the event, so listeners that look at the operation find it finished.
  Finish(operation, false);
  levelLoaded.Invoke(scene, operation.mode_);
}

// A request by index also matches by name here, since Queue has already turned the index into one.
void SceneManager::Unload(SceneOperation& operation) {
  Scene* target = nullptr;
  for (const auto& scene : world_.scenes())
    if (!scene->persistent() && scene->name() == operation.sceneName_) {
      target = scene.get();
      break;
    }
  std::string problem;
  if (!target) problem = fmt::format("cannot unload the scene '{}': it is not loaded", operation.sceneName_);
  else if (sceneCount() <= 1)
    problem = fmt::format("cannot unload the scene '{}': it is the only one loaded", operation.sceneName_);
  if (!problem.empty()) {
    LogError(problem);
    operation.errors_.Add("", "", std::move(problem));
    Finish(operation, true);
    return;
  }
  world_.UnloadSceneNow(*target);
  Finish(operation, false);
}

void SceneManager::Finish(SceneOperation& operation, bool failed) {
  // Written before done_, so whoever sees done() return true reads the final result.
  operation.failed_ = failed;
  operation.done_ = true;
}

}  // namespace engine
