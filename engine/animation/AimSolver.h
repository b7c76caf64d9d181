#pragma once
// Turns an aim chain (see Model.h) so the axis of its tip bone points at a target: iterative
// and limited, on the pose an animation produced, run after animation each frame.
//
// Each iteration visits the links first to last and turns each toward the target by its link
// weight, within its maximum angle away from the animated pose, then moves on; iterations stop
// at `iterations` or once the tip is within `toleranceDegrees`. The result is blended with the
// animated pose by the solve weight; a pass that no longer improves the aim (a target beyond
// the limits) ends the solve. The tip's axis starts at the tip bone's origin.
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/BonePose.h"
#include "engine/animation/Model.h"

namespace engine {

class AimSolver {
 public:
  // `model` must outlive the solver; `chain` is one of its aim chains (copied).
  AimSolver(const Model& model, const AimChain& chain);

  int iterations = 10;             // [Limit: >= 1]
  float toleranceDegrees = 0.01f;  // stop early once the aim error is below this

  // Bends the chain in `pose` (local poses, one per model bone) toward `target` (model space)
  // by `weight` (clamped to 0..1; 0 leaves the pose as animated). Returns the remaining angle
  // in degrees between the tip axis and the direction from the tip to the target; 0 when the
  // target sits on the tip.
  float Solve(std::span<BonePose> pose, glm::vec3 target, float weight);

  // Model-space origin and unit aim direction of the tip for `pose`.
  void Aim(std::span<const BonePose> pose, glm::vec3& origin, glm::vec3& direction);

 private:
  void ComputeGlobals(std::span<const BonePose> pose, std::size_t from);
  void TipAim(glm::vec3& origin, glm::vec3& direction) const;

  const Model* model_;
  AimChain chain_;
  std::vector<int> path_;            // bone indices from a root bone down to the tip
  std::vector<int> linkAt_;          // position in path_ of each link
  std::vector<BonePose> globals_;    // model-space poses along path_ (scratch)
  std::vector<glm::quat> animated_;  // local rotations of the links before solving (scratch)
};

}  // namespace engine
