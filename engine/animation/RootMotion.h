#pragma once
// Root motion: how far the animated body moves and turns in one evaluated frame.
//
// RootMotion is in the body's own space at the start of the frame (x right, y up, z forward);
// WorldRootMotion is the same change about world axes, as handed to the component that moves
// the body. The body-space rotation change is a rotation vector (axis × angle, radians, as the
// pose math uses); the world-space angular velocity is in degrees per second, like every angle
// at the engine's interfaces.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct RootMotion {
  glm::vec3 deltaPosition{0.0f};  // body-space displacement this frame, model units
  glm::vec3 deltaRotation{0.0f};  // body-space rotation vector this frame, radians

  RootMotion& operator+=(const RootMotion& other);
  RootMotion operator*(float weight) const;
};

struct WorldRootMotion {
  glm::vec3 deltaPosition{0.0f};    // world units moved this frame
  glm::vec3 angularVelocity{0.0f};  // degrees per second about world axes (positive y turns right)
};

// Blend of two motions by weights `wa` and `wb` that keeps the horizontal speed: the horizontal
// displacements are interpolated by direction (short way round) and by length separately, so
// half forward and half strafe right moves diagonally at the full speed. Vertical displacement
// and rotation blend linearly. Falls back to a linear blend when either horizontal part is
// (near) zero.
RootMotion BlendPolar(const RootMotion& a, float wa, const RootMotion& b, float wb);

// World-space motion of a body whose world rotation is `bodyRotation` and uniform world scale
// `bodyScale`, for a frame of `deltaTime` seconds (angular velocity is zero when deltaTime <= 0).
WorldRootMotion ToWorld(const RootMotion& motion, glm::quat bodyRotation, float bodyScale, float deltaTime);

}  // namespace engine
