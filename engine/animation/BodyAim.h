#pragma once
// BodyAim: the aim of one body. While `target` is set, the aim chains it drives turn toward the
// target's position, bending the pose its animator just evaluated (after animation, before the
// bones are written). Setting or clearing the target fades the aim in or out at `fadeSpeed`.
// Several BodyAim components may bend one animator's pose; they run in the order they were
// enabled, each on the result of the one before.
#include <string>
#include <vector>

#include "engine/animation/AimSolver.h"
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;
class TypeRegistry;

class BodyAim : public Component {
 public:
  std::vector<std::string> chains;  // aim chains of the animator's model; empty = every chain
  Ref<Transform> target;            // the target slot; empty = not aiming
  float weight = 1.0f;              // position weight [Limit: 0..1]
  float fadeSpeed = 4.0f;           // aim weight gained or lost per second; <= 0 switches at once
  int iterations = 10;              // solver passes per frame [Limit: >= 1]

  BodyAim() = default;
  // Copies the settings only.
  BodyAim(const BodyAim& other);

  static void Register(TypeRegistry& registry);

  // The animator whose pose this bends (the first Animator on this object or a parent), or null.
  Animator* animator() const { return animator_.get(); }
  // The weight applied in the last frame (weight × fade), 0..1.
  float appliedWeight() const { return applied_; }
  // Degrees between the last chain's aim and its target after the last frame's solve.
  float lastError() const { return lastError_; }

  // Enable: binds to the animator and its chains (unknown chains log once). Disable: unbinds.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Animator;
  void Apply(Animator& animator, std::span<BonePose> pose, float frameDelta);

  Ref<Animator> animator_;
  std::vector<const AimChain*> boundChains_;
  std::vector<AimSolver> solvers_;
  float presence_ = 0.0f;  // 0..1: how far the aim has faded in
  float applied_ = 0.0f;
  float lastError_ = 0.0f;
  Vec3 lastTarget_{0.0f};  // kept while fading out after the target was cleared
  bool warned_ = false;
};

}  // namespace engine
