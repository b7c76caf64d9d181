/*
 * Converts between rotation forms and composes bone poses. Rotation vectors and quaternions
 * convert both ways, with separate branches where an angle or axis degenerates. Compose joins two
 * poses, and ToModelSpace applies it down the hierarchy.
 */
#include "engine/animation/PoseMath.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/animation/Model.h"
#include "engine/core/MathUtil.h"

namespace engine {

glm::quat QuatFromEulerDegrees(glm::vec3 degrees) { return glm::normalize(EulerToQuat(degrees)); }

glm::vec3 RotationVector(glm::quat q) {
  // `q` and `-q` are the same rotation; a non-negative w picks the one turning at most pi.
  if (q.w < 0.0f) q = -q;
  const glm::vec3 v(q.x, q.y, q.z);
  const float s = glm::length(v);
  if (s < 1e-7f) return 2.0f * v;  // small-angle limit of axis * 2 asin(s)
  const float angle = 2.0f * std::atan2(s, q.w);
  return v * (angle / s);
}

glm::quat QuatFromRotationVector(glm::vec3 v) {
  const float angle = glm::length(v);
  // Dividing by a tiny angle would be unstable, so the half-angle form is used directly.
  if (angle < 1e-7f) return glm::normalize(glm::quat(1.0f, 0.5f * v.x, 0.5f * v.y, 0.5f * v.z));
  return glm::angleAxis(angle, v / angle);
}

float AngleBetweenDegrees(glm::vec3 a, glm::vec3 b) {
  const float la = glm::length(a);
  const float lb = glm::length(b);
  if (la < 1e-9f || lb < 1e-9f) return 0.0f;
  // atan2 of |a×b| and a·b stays accurate near 0 and 180 degrees, unlike acos.
  return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

glm::quat RotationBetween(glm::vec3 from, glm::vec3 to) {
  from = glm::normalize(from);
  to = glm::normalize(to);
  const float d = glm::dot(from, to);
  // For opposite directions the cross product vanishes, so a perpendicular axis is built from x,
  // or from y when `from` lies along x.
  if (d < -0.999999f) {
    glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
    if (glm::length(axis) < 1e-4f) axis = glm::cross(glm::vec3(0, 1, 0), from);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  const glm::vec3 c = glm::cross(from, to);
  // Normalizing (1 + d, c) halves the angle: at 90 degrees d is 0 and |c| is 1, giving w = 0.707,
  // the cosine of 45 degrees.
  return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

BonePose Compose(const BonePose& parent, const BonePose& child) {
  BonePose out;
  out.position = parent.position + parent.rotation * (parent.scale * child.position);
  out.rotation = glm::normalize(parent.rotation * child.rotation);
  out.scale = parent.scale * child.scale;
  return out;
}

void ToModelSpace(const Model& model, std::span<const BonePose> local, std::span<BonePose> out) {
  for (std::size_t i = 0; i < model.bones.size(); ++i) {
    const int parent = model.bones[i].parent;
    // The parent's entry in `out` is already final because its index is lower.
    out[i] = parent < 0 ? local[i] : Compose(out[static_cast<std::size_t>(parent)], local[i]);
  }
}

glm::vec3 TransformPoint(const BonePose& pose, glm::vec3 local) {
  return pose.position + pose.rotation * (pose.scale * local);
}

}  // namespace engine
