/*
 * Validates shape and character descriptions before anything is built from them. Each Check tests
 * its fields in a fixed order and returns the first problem, so a description with several faults
 * reports one at a time.
 */
#include "engine/physics/ColliderDesc.h"

#include <cmath>

namespace engine {
namespace {

// Needed beside the sign tests because comparisons with NaN are false: NaN <= 0 would let a NaN
// radius through.
bool Finite(float v) { return std::isfinite(v); }
bool Finite(const glm::vec3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }

}  // namespace

std::optional<DescProblem> ShapeDesc::Check() const {
  // Only fields the kind uses are tested, so a box with a negative radius passes.
  switch (kind) {
    case ShapeKind::Box:
      if (!Finite(size) || size.x <= 0 || size.y <= 0 || size.z <= 0)
        return DescProblem{"size", "box size must be positive on every axis"};
      break;
    case ShapeKind::Sphere:
      if (!Finite(radius) || radius <= 0) return DescProblem{"radius", "sphere radius must be positive"};
      break;
    case ShapeKind::Capsule:
      if (!Finite(radius) || radius <= 0) return DescProblem{"radius", "capsule radius must be positive"};
      // Zero is allowed: a capsule shorter than its two caps becomes a sphere.
      if (!Finite(height) || height < 0) return DescProblem{"height", "capsule height must not be negative"};
      break;
    case ShapeKind::Mesh:
      if (!mesh) return DescProblem{"mesh", "mesh collider has no mesh"};
      break;
  }
  if (!Finite(center)) return DescProblem{"center", "shape centre is not finite"};
  return std::nullopt;
}

std::optional<DescProblem> CharacterDesc::Check() const {
  if (!Finite(radius) || radius <= 0) return DescProblem{"radius", "capsule radius must be positive"};
  if (!Finite(height) || height < 0) return DescProblem{"height", "capsule height must not be negative"};
  if (!Finite(center)) return DescProblem{"center", "capsule centre is not finite"};
  // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
  if (!(slopeLimit >= 0 && slopeLimit < 90)) return DescProblem{"slopeLimit", "slope limit must be in [0, 90) degrees"};
  // Infinity passes the first test, so the finite test is needed too.
  if (!(stepOffset >= 0) || !Finite(stepOffset)) return DescProblem{"stepOffset", "step offset must not be negative"};
  if (!(skinWidth > 0) || !Finite(skinWidth)) return DescProblem{"skinWidth", "skin width must be positive"};
  return std::nullopt;
}

}  // namespace engine
