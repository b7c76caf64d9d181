#pragma once
// The animation module of one world: the content library its animators load from, and the
// frame's animation point (FramePhase::Animation, after tweens and before late updates). There,
// every active, enabled animator in the order it was enabled advances its controller, reports
// its root motion, fires its events, evaluates its pose, runs its aim solvers and writes its
// bones. The program makes one per world, after the world and before any animator is created;
// the world must outlive it. Main thread only.
#include <filesystem>
#include <vector>

#include "engine/animation/AnimationLibrary.h"
#include "engine/core/World.h"

namespace engine {

class Animator;

class AnimationSystem {
 public:
  // Loads content below `contentRoot` and hooks the animation point of `world`.
  AnimationSystem(World& world, const std::filesystem::path& contentRoot);
  // Loads content through `reader` (tests, tools).
  AnimationSystem(World& world, ContentReader reader);
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // The system of `world`, or null when the program made none.
  static AnimationSystem* Of(const World& world);

  World& world() const { return world_; }
  AnimationLibrary& library() { return library_; }
  // Animators currently run each frame.
  int animatorCount() const;

 private:
  friend class Animator;
  void Add(Animator& animator);
  void Remove(Animator& animator);
  void RunFrame();

  World& world_;
  AnimationLibrary library_;
  std::vector<Animator*> animators_;  // enable order; null where removed during a frame
  bool running_ = false;
  PhaseHookId hook_ = 0;
};

}  // namespace engine
