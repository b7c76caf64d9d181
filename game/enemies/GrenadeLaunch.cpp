/*
 * Finds a launch speed by simulating flights instead of using a formula, so drag and step size
 * count as they do in the physics step. GrenadeCarry measures one flight, and SolveGrenadeLaunch
 * bisects the speed on its result.
 */
#include "game/enemies/GrenadeLaunch.h"

#include <algorithm>
#include <cmath>

std::optional<float> GrenadeCarry(const engine::Vec3& velocity, float drop, const GrenadeFlight& flight,
                                  float maxSeconds) {
  const float step = flight.step > 0.0f ? flight.step : 0.02f;
  // Drag per second becomes a factor per step: 0.5 at 0.02 s keeps 0.5^0.02, about 0.986.
  const float keep = std::pow(1.0f - std::clamp(flight.drag, 0.0f, 0.999f), step);
  engine::Vec3 v = velocity;
  engine::Vec3 p(0.0f);
  for (float t = 0.0f; t < maxSeconds; t += step) {
    v = (v + flight.gravity * step) * keep;
    const engine::Vec3 next = p + v * step;
    // Only a descending body counts, so passing a raised target's height on the way up is no
    // landing.
    if (v.y < 0.0f && next.y <= drop) {
      // Down through the target height during this step: where along it.
      const float f = p.y > next.y ? std::clamp((p.y - drop) / (p.y - next.y), 0.0f, 1.0f) : 1.0f;
      const engine::Vec3 at = p + (next - p) * f;
      return std::sqrt(at.x * at.x + at.z * at.z);
    }
    p = next;
  }
  return std::nullopt;
}

engine::Vec3 SolveGrenadeLaunch(const engine::Vec3& from, const engine::Vec3& to, float elevationDegrees,
                                float maxSpeed, const GrenadeFlight& flight) {
  const engine::Vec3 toward(to.x - from.x, 0.0f, to.z - from.z);
  const float distance = std::sqrt(toward.x * toward.x + toward.z * toward.z);
  const float angle = glm::radians(std::clamp(elevationDegrees, -89.0f, 89.0f));
  const float speedLimit = std::isfinite(maxSpeed) && maxSpeed > 0.0f ? maxSpeed : 0.0f;
  // Avoids dividing by a near-zero distance below.
  if (distance < 1e-4f) return engine::Vec3(0.0f, std::sin(angle) * speedLimit, 0.0f);
  const engine::Vec3 direction = toward / distance * std::cos(angle) + engine::Vec3(0.0f, std::sin(angle), 0.0f);
  const float drop = to.y - from.y;
  // A flight that never comes down through the height in time counts as too short.
  const auto carry = [&](float speed) { return GrenadeCarry(direction * speed, drop, flight).value_or(0.0f); };
  if (carry(speedLimit) <= distance) return direction * speedLimit;
  // The carry grows with the speed at a fixed elevation: bisect on it.
  float low = 0.0f;
  float high = speedLimit;
  for (int i = 0; i < 40 && high - low > 1e-3f; ++i) {
    const float mid = 0.5f * (low + high);
    (carry(mid) < distance ? low : high) = mid;
  }
  // `high` carried at least the distance at every stage, so this end of the bracket doesn't fall
  // short.
  return direction * high;
}
