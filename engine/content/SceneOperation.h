#pragma once
// One queued scene operation (a load or an unload) of the SceneManager. Routines can wait for it
// with `co_await *operation`; game code may also poll done() and progress() frame by frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentErrors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

// Replacing (Single: every non-persistent scene is destroyed, the new one becomes active) or
// Additive (the new scene joins the loaded ones; the active scene stays).
enum class LoadSceneMode { Single, Additive };

class SceneOperation : public AsyncOperation {
 public:
  enum class Kind { Load, Unload };

  SceneOperation(Kind kind, std::string sceneName, int buildIndex, LoadSceneMode mode, bool async)
      : kind_(kind), sceneName_(std::move(sceneName)), buildIndex_(buildIndex), mode_(mode), async_(async) {}

  // True once the operation has finished, successfully or not.
  bool done() const override { return done_; }
  // 0 while queued, 0.9 once a load's scene is built (it stays there while held back), 1 done.
  float progress() const { return done_ ? 1.0f : built_ ? 0.9f : 0.0f; }
  // While false, an asynchronous load stops at 0.9 once built; setting it true lets the scene
  // in at the next scene-operations phase. True by default; unloads and synchronous loads
  // ignore it.
  bool allowSceneActivation() const { return allowSceneActivation_; }
  void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
  // Finished without doing its work (unknown scene, content problems, nothing to unload).
  bool failed() const { return failed_; }
  const ContentErrors& errors() const { return errors_; }

  Kind kind() const { return kind_; }
  const std::string& sceneName() const { return sceneName_; }
  int buildIndex() const { return buildIndex_; }
  LoadSceneMode mode() const { return mode_; }
  bool async() const { return async_; }

 private:
  friend class SceneManager;

  Kind kind_;
  std::string sceneName_;
  int buildIndex_;
  LoadSceneMode mode_;
  bool async_;
  bool allowSceneActivation_ = true;
  bool built_ = false;
  bool done_ = false;
  bool failed_ = false;
  std::int64_t requestFrame_ = 0;
  std::int64_t builtFrame_ = 0;
  ContentErrors errors_;
  std::vector<std::unique_ptr<GameObject>> roots_;  // built, detached, waiting to be let in
};

}  // namespace engine
