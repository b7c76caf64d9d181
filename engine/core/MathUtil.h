#pragma once
// Math helpers over GLM in the world frame: x right, y up, z forward. Angles are degrees at
// every API. A positive rotation about y turns forward toward right (clockwise seen from above).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

// Rounds halves to the even integer: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2. The one rounding rule of
// the game.
int RoundToInt(float value);
int RoundToInt(double value);
int FloorToInt(float value);
int CeilToInt(float value);

float Clamp01(float value);
// Linear interpolation with t clamped to [0, 1].
float Lerp(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
// Spherical interpolation with t clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);

// Unit vector of v, or zero for a (near-)zero vector.
Vec3 SafeNormalize(const Vec3& v);
Vec2 SafeNormalize(const Vec2& v);
// v shortened to at most maxLength; direction kept.
Vec3 ClampMagnitude(const Vec3& v, float maxLength);

// Unsigned angle between two directions in degrees [0, 180]; 0 when either is zero.
float Angle(const Vec3& a, const Vec3& b);
float Angle(const Vec2& a, const Vec2& b);
// Unsigned angle with the sign of (from x to) . axis; zero counts as positive.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
// Shortest difference between two headings in degrees, in (-180, 180].
float DeltaAngle(float current, float target);

// Euler angles in degrees applied roll (z), then pitch (x), then yaw (y).
Quat EulerToQuat(const Vec3& eulerDegrees);
// Inverse of EulerToQuat; each component in [0, 360).
Vec3 QuatToEuler(const Quat& rotation);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible. Robust when
// forward is parallel to up (another up is chosen). A zero forward gives identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// Rotation turning direction `from` onto direction `to`.
Quat FromToRotation(const Vec3& from, const Vec3& to);

}  // namespace engine
