/*
 * Bends an animator's evaluated pose so that its aim chains turn toward a target. OnEnable finds
 * the animator on this object or its parents, binds the chains, builds one solver for each and
 * registers; the animator then calls Apply each frame between evaluating the pose and writing the
 * bones. The animator must already have its model when this is enabled, or nothing is registered.
 */
#include "engine/animation/BodyAim.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

BodyAim::BodyAim(const BodyAim& other)
    : Component(other),
      chains(other.chains),
      target(other.target),
      weight(other.weight),
      fadeSpeed(other.fadeSpeed),
      iterations(other.iterations) {}

void BodyAim::Register(TypeRegistry& registry) {
  registry.Component<BodyAim>("BodyAim")
      .Field("chains", &BodyAim::chains)
      .Field("target", &BodyAim::target)
      .Field("weight", &BodyAim::weight)
      .Field("fadeSpeed", &BodyAim::fadeSpeed)
      .Field("iterations", &BodyAim::iterations);
}

void BodyAim::OnEnable() {
  Animator* owner = gameObject().GetComponentInParent<Animator>();
  if (!owner || !owner->model()) {
    if (!warned_)
      LogError(fmt::format("BodyAim on '{}' finds no loaded Animator on its object or parents", gameObject().name()));
    warned_ = true;
    return;
  }
  const Model& model = *owner->model();
  boundChains_.clear();
  solvers_.clear();
  if (chains.empty()) {
    for (const AimChain& chain : model.aimChains) boundChains_.push_back(&chain);
  } else {
    for (const std::string& name : chains) {
      if (const AimChain* chain = model.FindAimChain(name)) boundChains_.push_back(chain);
      else if (!warned_)
        LogError(
            fmt::format("BodyAim on '{}': model '{}' has no aim chain '{}'", gameObject().name(), model.name, name));
    }
    // Set only after the loop, so the first enable reports each missing chain and later ones stay
    // quiet.
    warned_ = warned_ || boundChains_.size() != chains.size();
  }
  for (const AimChain* chain : boundChains_) solvers_.emplace_back(model, *chain);
  animator_.Reset(owner);
  // Comes last because AddAim reads boundChains_ to flag the bones to be written.
  owner->AddAim(*this);
}

void BodyAim::OnDisable() {
  if (Animator* owner = animator_.get()) owner->RemoveAim(*this);
  animator_.Reset();
  // The next enable then fades in from 0 again.
  presence_ = 0.0f;
  applied_ = 0.0f;
}

void BodyAim::Apply(Animator& owner, std::span<BonePose> pose, float frameDelta) {
  const Transform* goal = target.get();
  const float wanted = goal ? 1.0f : 0.0f;
  if (fadeSpeed <= 0.0f) presence_ = wanted;
  else presence_ = MoveTowards(presence_, wanted, fadeSpeed * frameDelta);
  // The last position is kept, so when the target goes away the body still aims there while
  // presence_ fades out.
  if (goal) lastTarget_ = goal->position();
  // The weight is applied after the fade, so a change to it shows at once: weight 0.5 at presence
  // 0.4 gives 0.2.
  applied_ = std::clamp(weight, 0.0f, 1.0f) * presence_;
  if (applied_ <= 0.0f) return;
  // Model space is the animator object's own space.
  const Transform& body = owner.transform();
  const Vec3 scale = body.lossyScale();
  // Undoes the object's translation, rotation and scale in that order. For an unrotated body at
  // (10, 0, 0) with scale 2, a target at (10, 0, 4) becomes (0, 0, 2). The x scale stands for all
  // three axes and must not be 0.
  const Vec3 local = glm::inverse(body.rotation()) * (lastTarget_ - body.position()) / scale.x;
  for (AimSolver& solver : solvers_) {
    solver.iterations = std::max(1, iterations);
    // Each solver works on the pose the one before it left, and lastError_ ends up as the last
    // chain's result.
    lastError_ = solver.Solve(pose, local, applied_);
  }
}

}  // namespace engine
