/*
 * Implements the vector, angle and rotation helpers on GLM, converting between the degrees of the
 * API and the radians of the trigonometry. Directions pass through SafeNormalize, which turns
 * near-zero vectors into exact zero, so callers can test for that and return a fallback. Wrap360
 * is the common base for folding angles.
 */
#include "engine/core/MathUtil.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kEpsilon = 1e-6f;
// fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here. The last test matters
// for tiny negative input: -1e-9 + 360 rounds to 360 in float and must become 0 to stay below 360.
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}
}  // namespace

// nearbyint follows the current floating-point rounding mode, so halves go to even only while the
// default mode is set. The result must fit an int; the cast is undefined otherwise.
int RoundToInt(double value) { return static_cast<int>(std::nearbyint(value)); }
int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }
int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

// Lands exactly on the target instead of overshooting: from 2 to 5 with a step of 2 gives 4, then
// 5.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  Vec3 delta = target - current;
  float distance = glm::length(delta);
  // The second test prevents a division by almost zero when the points nearly coincide and
  // maxDelta is zero or negative.
  if (distance <= maxDelta || distance < kEpsilon) return target;
  return current + delta / distance * maxDelta;
}

Vec3 SafeNormalize(const Vec3& v) {
  float length = glm::length(v);
  return length < kEpsilon ? Vec3(0.0f) : v / length;
}

Vec2 SafeNormalize(const Vec2& v) {
  float length = glm::length(v);
  return length < kEpsilon ? Vec2(0.0f) : v / length;
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
  float length = glm::length(v);
  if (length <= maxLength || length < kEpsilon) return v;
  return v / length * maxLength;
}

float Angle(const Vec3& a, const Vec3& b) {
  float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denominator < 1e-12f) return 0.0f;
  // Rounding can push the cosine of parallel vectors just past 1, where acos would give NaN.
  float cosine = std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}

float Angle(const Vec2& a, const Vec2& b) { return Angle(Vec3(a, 0.0f), Vec3(b, 0.0f)); }

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  float unsignedAngle = Angle(from, to);
  // From forward to right about up, the cross product is (0, 1, 0), so the angle is +90; swapping
  // the two gives -90.
  float side = glm::dot(glm::cross(from, to), axis);
  return side < 0.0f ? -unsignedAngle : unsignedAngle;
}

// From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
// Exactly 180 stays positive.
float DeltaAngle(float current, float target) {
  float delta = Wrap360(target - current);
  return delta > 180.0f ? delta - 360.0f : delta;
}

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), SafeNormalize(axis)); }

// Quaternion products apply right to left, so the roll factor must stand last to act first.
Quat EulerToQuat(const Vec3& e) { return AngleAxis(e.y, kUp) * AngleAxis(e.x, kRight) * AngleAxis(e.z, kForward); }

Vec3 QuatToEuler(const Quat& q) {
  // For R = Ry(yaw) Rx(pitch) Rz(roll): forward = (cos p sin y, -sin p, cos p cos y),
  // right.y = sin r cos p, up.y = cos r cos p.
  Vec3 forward = q * kForward;
  Vec3 right = q * kRight;
  Vec3 up = q * kUp;
  float pitch = glm::degrees(std::asin(std::clamp(-forward.y, -1.0f, 1.0f)));
  float yaw;
  float roll;
  if (std::fabs(forward.y) > 0.9999f) {
    // Looking straight up or down: yaw and roll are one degree of freedom; put it in yaw.
    roll = 0.0f;
    // With roll fixed at 0, right is (cos y, 0, -sin y), which yields yaw. Pitch 90, yaw 30, roll
    // 10 comes back as pitch 90, yaw 20, roll 0: the same rotation.
    yaw = glm::degrees(std::atan2(-right.z, right.x));
  } else {
    // Both arguments carry the factor cos p, which is positive here and cancels in atan2; the same
    // holds for roll.
    yaw = glm::degrees(std::atan2(forward.x, forward.z));
    roll = glm::degrees(std::atan2(right.y, up.y));
  }
  return {Wrap360(pitch), Wrap360(yaw), Wrap360(roll)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 z = SafeNormalize(forward);
  if (glm::dot(z, z) == 0.0f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
  Vec3 x = glm::cross(up, z);
  // This is a squared length, so the limit corresponds to a length of 1e-5. A zero up also ends
  // here.
  if (glm::dot(x, x) < 1e-10f) {
    // Forward parallel to up: fall back to another reference up.
    Vec3 alternate = std::fabs(z.z) < 0.9f ? kForward : kRight;
    x = glm::cross(alternate, z);
  }
  // Must be unit length before the next cross product, so that y is unit too and the basis is a
  // pure rotation.
  x = glm::normalize(x);
  Vec3 y = glm::cross(z, x);
  glm::mat3 basis(x, y, z);
  return glm::normalize(glm::quat_cast(basis));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  Vec3 a = SafeNormalize(from);
  Vec3 b = SafeNormalize(to);
  // glm::rotation expects unit vectors, so a direction that normalized to zero gets identity
  // instead.
  if (glm::dot(a, a) == 0.0f || glm::dot(b, b) == 0.0f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::rotation(a, b);
}

}  // namespace engine
