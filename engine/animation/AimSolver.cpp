/*
 * Bends a bone chain by cyclic passes until its tip axis points at a target. The constructor fixes
 * the root-to-tip path and the place of each link on it; Solve then keeps globals_ in step with
 * the pose, recomputing the path from a link downward whenever that link turns. The scratch
 * vectors are shared by Aim and Solve, so one solver must not be used from two threads at once.
 */
#include "engine/animation/AimSolver.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/animation/PoseMath.h"

namespace engine {

AimSolver::AimSolver(const Model& model, const AimChain& chain) : model_(&model), chain_(chain) {
  for (int b = chain_.tip; b >= 0; b = model.bones[static_cast<std::size_t>(b)].parent) path_.push_back(b);
  std::reverse(path_.begin(), path_.end());
  for (const AimChainLink& link : chain_.links) {
    // Each link must be the tip or one of its ancestors; any other bone would get path_.size(), an
    // index past the end of globals_.
    const auto at = std::find(path_.begin(), path_.end(), link.bone);
    linkAt_.push_back(static_cast<int>(at - path_.begin()));
  }
  globals_.resize(path_.size());
  animated_.resize(chain_.links.size());
}

// Entries before `from` must already match the pose, since entry `from` is composed onto the one
// above it.
void AimSolver::ComputeGlobals(std::span<const BonePose> pose, std::size_t from) {
  for (std::size_t i = from; i < path_.size(); ++i) {
    const BonePose& local = pose[static_cast<std::size_t>(path_[i])];
    globals_[i] = i == 0 ? local : Compose(globals_[i - 1], local);
  }
}

void AimSolver::Aim(std::span<const BonePose> pose, glm::vec3& origin, glm::vec3& direction) {
  ComputeGlobals(pose, 0);
  TipAim(origin, direction);
}

void AimSolver::TipAim(glm::vec3& origin, glm::vec3& direction) const {
  const BonePose& tip = globals_.back();
  origin = tip.position;
  direction = glm::normalize(tip.rotation * chain_.axis);
}

float AimSolver::Solve(std::span<BonePose> pose, glm::vec3 target, float weight) {
  weight = std::clamp(weight, 0.0f, 1.0f);
  glm::vec3 origin, direction;
  if (weight <= 0.0f) {
    Aim(pose, origin, direction);
    return AngleBetweenDegrees(direction, target - origin);
  }
  // The animated rotations are kept as the reference for both the angle limits and the final
  // blend.
  for (std::size_t i = 0; i < chain_.links.size(); ++i)
    animated_[i] = pose[static_cast<std::size_t>(chain_.links[i].bone)].rotation;

  // Bones above the first link never move: compose them once, then only the chain below.
  ComputeGlobals(pose, 0);
  TipAim(origin, direction);
  float error = AngleBetweenDegrees(direction, target - origin);
  for (int iteration = 0; iteration < std::max(1, iterations); ++iteration) {
    if (glm::length(target - origin) < 1e-5f || error < toleranceDegrees) break;
    for (std::size_t i = 0; i < chain_.links.size(); ++i) {
      const glm::vec3 wanted = target - origin;
      if (glm::length(wanted) < 1e-5f) break;
      const AimChainLink& link = chain_.links[i];
      // The turn is in model space and covers link.weight of the remaining error: 0.5 of a 40
      // degree error turns 20 degrees.
      const glm::quat turn = glm::slerp(glm::quat(1, 0, 0, 0), RotationBetween(direction, wanted), link.weight);
      const std::size_t at = static_cast<std::size_t>(linkAt_[i]);
      const glm::quat parent = at > 0 ? globals_[at - 1].rotation : glm::quat(1, 0, 0, 0);
      const glm::quat global = globals_[at].rotation;
      // Applies the model-space turn to the bone, then removes the parent's rotation to get back
      // to a local one.
      glm::quat local = glm::normalize(glm::conjugate(parent) * (turn * global));
      // Limit the turn away from the animated pose.
      const glm::quat away = glm::normalize(glm::conjugate(animated_[i]) * local);
      // The limit is measured from the animated pose, not from the last pass, so repeated passes
      // cannot add up beyond it. At 60 degrees with a limit of 45, the slerp keeps 45 / 60 = 0.75
      // of the turn.
      const float angle = glm::degrees(glm::length(RotationVector(away)));
      if (angle > link.maxAngle && angle > 0.0f)
        local = glm::normalize(animated_[i] * glm::slerp(glm::quat(1, 0, 0, 0), away, link.maxAngle / angle));
      pose[static_cast<std::size_t>(link.bone)].rotation = local;
      ComputeGlobals(pose, at);  // the tip moved with this link
      TipAim(origin, direction);
    }
    const float next = AngleBetweenDegrees(direction, target - origin);
    // A target beyond the limits stops improving; further passes would change nothing.
    const bool stalled = next > error - 1e-3f;
    error = next;
    if (stalled) break;
  }
  if (weight < 1.0f)
    for (std::size_t i = 0; i < chain_.links.size(); ++i) {
      glm::quat& r = pose[static_cast<std::size_t>(chain_.links[i].bone)].rotation;
      r = glm::normalize(glm::slerp(animated_[i], r, weight));
    }
  // The blend changed the pose, so the tip is computed afresh for the returned error.
  Aim(pose, origin, direction);
  if (glm::length(target - origin) < 1e-5f) return 0.0f;
  return AngleBetweenDegrees(direction, target - origin);
}

}  // namespace engine
