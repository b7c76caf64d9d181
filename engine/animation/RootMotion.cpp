/*
 * Scales, sums and blends per-frame body motion, then turns the result into world space.
 * BlendPolar starts from the plain weighted sum and replaces only its horizontal part.
 */
#include "engine/animation/RootMotion.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

RootMotion& RootMotion::operator+=(const RootMotion& other) {
  deltaPosition += other.deltaPosition;
  deltaRotation += other.deltaRotation;
  return *this;
}

RootMotion RootMotion::operator*(float weight) const {
  return RootMotion{deltaPosition * weight, deltaRotation * weight};
}

RootMotion BlendPolar(const RootMotion& a, float wa, const RootMotion& b, float wb) {
  RootMotion out = a * wa;
  out += b * wb;
  const float total = wa + wb;
  const glm::vec2 ha(a.deltaPosition.x, a.deltaPosition.z);
  const glm::vec2 hb(b.deltaPosition.x, b.deltaPosition.z);
  const float la = glm::length(ha);
  const float lb = glm::length(hb);
  if (total <= 0.0f || la < 1e-9f || lb < 1e-9f) return out;
  // Angles measured from forward (z) toward right (x), matching the signed-angle convention.
  const float angleA = std::atan2(ha.x, ha.y);
  float diff = std::atan2(hb.x, hb.y) - angleA;
  const float pi = glm::pi<float>();
  // Both angles lie within -pi..pi, so one turn of correction is enough: from 170 to -170 degrees
  // the difference -340 becomes 20.
  if (diff > pi) diff -= 2.0f * pi;
  if (diff < -pi) diff += 2.0f * pi;
  const float angle = angleA + diff * (wb / total);
  // Direction uses wb's share of the total, length the raw weights. One unit forward and one right
  // at 0.5 each give 45 degrees and length 1, so x and z are about 0.71.
  const float length = la * wa + lb * wb;
  out.deltaPosition.x = std::sin(angle) * length;
  out.deltaPosition.z = std::cos(angle) * length;
  return out;
}

WorldRootMotion ToWorld(const RootMotion& motion, glm::quat bodyRotation, float bodyScale, float deltaTime) {
  WorldRootMotion out;
  out.deltaPosition = bodyRotation * (motion.deltaPosition * bodyScale);
  if (deltaTime > 0.0f) out.angularVelocity = glm::degrees(bodyRotation * motion.deltaRotation) / deltaTime;
  return out;
}

}  // namespace engine
