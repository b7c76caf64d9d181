#pragma once
// Small transform helpers shared by the animation library. World convention: x right, y up,
// z forward; a positive angle about y turns forward toward right. Angles are degrees at the API.
#include <span>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/BonePose.h"

namespace engine {

class Model;

// Rotation of Euler angles in degrees applied roll (z), then pitch (x), then yaw (y); the
// engine's one Euler convention (EulerToQuat).
glm::quat QuatFromEulerDegrees(glm::vec3 degrees);

// The rotation vector (axis × angle, radians) of `q`, taking the short way (|angle| <= pi).
glm::vec3 RotationVector(glm::quat q);
// The rotation of a rotation vector (axis × angle, radians).
glm::quat QuatFromRotationVector(glm::vec3 v);

// Unsigned angle in degrees between two directions; 0 when either is (near) zero.
float AngleBetweenDegrees(glm::vec3 a, glm::vec3 b);

// The shortest rotation taking direction `from` onto direction `to` (both non-zero; opposite
// directions turn about an axis perpendicular to `from`).
glm::quat RotationBetween(glm::vec3 from, glm::vec3 to);

// `child` expressed in the space of `parent` composed onto it: parent ∘ child.
BonePose Compose(const BonePose& parent, const BonePose& child);

// Model-space poses of every bone from local poses (bones are ordered parents first).
// `local` and `out` hold one entry per bone of `model`. Scale is composed per axis, which is
// exact for uniform scales.
void ToModelSpace(const Model& model, std::span<const BonePose> local, std::span<BonePose> out);

// Position of a point given in `pose`'s local space, in the space `pose` is expressed in.
glm::vec3 TransformPoint(const BonePose& pose, glm::vec3 local);

}  // namespace engine
