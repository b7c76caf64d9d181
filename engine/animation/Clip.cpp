/*
 * Samples keyed tracks and works out the root motion between two unwrapped times. RootAt gives the
 * body's pose relative to its first key, and MotionBetween joins such poses, with one CycleDelta
 * for each loop boundary crossed. Times stay double until a curve is sampled, which keeps
 * precision when a loop has run for long.
 */
#include "engine/animation/Clip.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/PoseMath.h"

namespace engine {
namespace {

// `b` seen from `a`: a⁻¹ ∘ b for rigid poses (scale ignored; root tracks carry none).
BonePose Relative(const BonePose& a, const BonePose& b) {
  // The conjugate equals the inverse only for unit quaternions, so the rotations passed in must be
  // normalized.
  const glm::quat inv = glm::conjugate(a.rotation);
  BonePose out;
  out.position = inv * (b.position - a.position);
  out.rotation = glm::normalize(inv * b.rotation);
  return out;
}

// `b` is given in the space of `a`, so the order matters: Then(a, Relative(a, b)) leads back to
// `b`.
BonePose Then(const BonePose& a, const BonePose& b) {
  BonePose out;
  out.position = a.position + a.rotation * b.position;
  out.rotation = glm::normalize(a.rotation * b.rotation);
  return out;
}

}  // namespace

double Clip::TimeInCycle(double u) const {
  const double d = duration;
  if (!loop) return std::clamp(u, 0.0, d);
  const double t = std::fmod(u, d);
  // fmod keeps the sign, so a negative time needs one more duration: with duration 2, -0.5 becomes
  // 1.5.
  return t < 0.0 ? t + d : t;
}

void Clip::SampleTrack(const BoneTrack& track, float time, BonePose& pose) {
  if (!track.position.empty()) pose.position = track.position.Sample(time);
  if (!track.rotation.empty()) pose.rotation = track.rotation.Sample(time);
  if (!track.scale.empty()) pose.scale = track.scale.Sample(time);
}

BonePose Clip::RootAt(double timeInCycle) const {
  const float t = static_cast<float>(timeInCycle);
  BonePose start;
  BonePose now;
  if (!rootPosition.empty()) {
    start.position = rootPosition.keys.front().value;
    now.position = rootPosition.Sample(t);
  }
  if (!rootRotation.empty()) {
    start.rotation = rootRotation.keys.front().value;
    now.rotation = rootRotation.Sample(t);
  }
  return Relative(start, now);
}

// Passes the duration straight to RootAt, since TimeInCycle would wrap it to 0 for a looping clip
// and the cycle would add no motion.
BonePose Clip::CycleDelta() const { return RootAt(duration); }

RootMotion Clip::MotionBetween(double u0, double u1) const {
  if (rootPosition.empty() && rootRotation.empty()) return {};
  BonePose rel;
  if (!loop) {
    rel = Relative(RootAt(TimeInCycle(u0)), RootAt(TimeInCycle(u1)));
  } else {
    const double d = duration;
    const double k0 = std::floor(u0 / d);
    const double k1 = std::floor(u1 / d);
    // With duration 2, u0 = 1.5 and u1 = 4.5, the path is the inverse of the pose at 1.5, two
    // whole cycles, then the pose at 0.5. For a body moving 1 unit per second straight ahead that
    // is -1.5 + 4 + 0.5 = 3.
    BonePose path = RootAt(u0 - k0 * d);
    path.rotation = glm::conjugate(path.rotation);
    path.position = -(path.rotation * path.position);  // inverse of the start pose
    const BonePose cycle = CycleDelta();
    // Frames span a handful of cycles at most; the cap only guards against absurd inputs.
    const int cycles = static_cast<int>(std::min(k1 - k0, 1000.0));
    for (int i = 0; i < cycles; ++i) path = Then(path, cycle);
    rel = Then(path, RootAt(u1 - k1 * d));
  }
  return RootMotion{rel.position, RotationVector(rel.rotation)};
}

}  // namespace engine
