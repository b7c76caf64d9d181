/*
 * Ties a world's animation phase to the animators enabled in it. The constructors record the
 * system in a process-wide list and hook the phase; an animator finds its system through Of when
 * it is created, then joins and leaves the walk through Add and Remove. RunFrame steps the listed
 * animators with the world's frame delta, and running_ tells Remove that a walk is under way.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <utility>

#include "engine/animation/Animator.h"

namespace engine {
namespace {

std::vector<std::pair<const World*, AnimationSystem*>>& Systems() {
  static std::vector<std::pair<const World*, AnimationSystem*>> systems;
  return systems;
}

}  // namespace

AnimationSystem::AnimationSystem(World& world, const std::filesystem::path& contentRoot)
    : world_(world), library_(contentRoot) {
  Systems().emplace_back(&world_, this);
  hook_ = world_.AddPhaseHook(FramePhase::Animation, [this] { RunFrame(); });
}

AnimationSystem::AnimationSystem(World& world, ContentReader reader) : world_(world), library_(std::move(reader)) {
  Systems().emplace_back(&world_, this);
  hook_ = world_.AddPhaseHook(FramePhase::Animation, [this] { RunFrame(); });
}

AnimationSystem::~AnimationSystem() {
  // The hook's lambda holds this, so it must not outlive the system.
  world_.RemovePhaseHook(hook_);
  for (Animator* animator : animators_)
    if (animator) animator->system_ = nullptr;
  auto& systems = Systems();
  systems.erase(std::remove_if(systems.begin(), systems.end(), [this](const auto& s) { return s.second == this; }),
                systems.end());
}

AnimationSystem* AnimationSystem::Of(const World& world) {
  // The latest system made for a world wins, like the world's own current-world rule.
  const auto& systems = Systems();
  for (auto it = systems.rbegin(); it != systems.rend(); ++it)
    if (it->first == &world) return it->second;
  return nullptr;
}

int AnimationSystem::animatorCount() const {
  return static_cast<int>(
      std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a != nullptr; }));
}

// Adding a listed animator again does nothing, so none runs twice in a frame.
void AnimationSystem::Add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  const auto it = std::find(animators_.begin(), animators_.end(), &animator);
  if (it == animators_.end()) return;
  // During the frame's walk the slot is emptied, not erased, so the walk's indices hold.
  if (running_) *it = nullptr;
  else animators_.erase(it);
}

void AnimationSystem::RunFrame() {
  running_ = true;
  const float dt = world_.time().frameDelta;
  // Animators enabled during the walk (by events) join from the next frame.
  const std::size_t count = animators_.size();
  // With A, B and C listed, if A's events disable B, slot 1 becomes null and C still runs at index
  // 2. Enabling B again in the same walk appends it at index 3, past the count of 3.
  for (std::size_t i = 0; i < count; ++i)
    if (Animator* animator = animators_[i]) animator->RunFrame(dt);
  running_ = false;
  animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
}

}  // namespace engine
