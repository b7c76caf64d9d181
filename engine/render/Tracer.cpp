/*
 * Runs a streak through two phases, flight and then fade, held in travelled_ and fade_. Fire
 * resets both, Update moves one of them per call until the streak goes inactive, and Write turns
 * the present state into a line segment without changing it.
 */
#include "engine/render/Tracer.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

void Tracer::Fire(const glm::vec3& origin, const glm::vec3& target) {
  origin_ = origin;
  target_ = target;
  // With no speed the streak counts as arrived at once, so the first Update already fades it.
  travelled_ = settings_.speed <= 0.0f ? glm::distance(origin, target) : 0.0f;
  fade_ = 0.0f;
  active_ = true;
}

void Tracer::Update(float dt) {
  if (!active_) return;
  const float distance = glm::distance(origin_, target_);
  if (travelled_ < distance) {
    // The clamp lands exactly on the distance, so the next call fades: at 5 units a step, a 12
    // unit flight goes 5, 10, 12.
    travelled_ = std::min(distance, travelled_ + settings_.speed * std::max(dt, 0.0f));
    return;
  }
  fade_ += std::max(dt, 0.0f);
  if (fade_ >= settings_.fadeTime) active_ = false;
}

glm::vec3 Tracer::Head() const {
  // A shot of almost no length has no direction to divide out; Head gives the target and Write
  // adds nothing.
  const float distance = glm::distance(origin_, target_);
  if (distance < 1e-6f) return target_;
  return origin_ + (target_ - origin_) * (std::min(travelled_, distance) / distance);
}

void Tracer::Write(RenderList& list, std::uint32_t layer) const {
  if (!active_) return;
  const float distance = glm::distance(origin_, target_);
  if (distance < 1e-6f) return;
  const glm::vec3 dir = (target_ - origin_) / distance;
  const glm::vec3 head = Head();
  // The tail waits at the origin until the head is `length` away: 10 units travelled with length 4
  // puts it at 6.
  const float tailAt = settings_.speed <= 0.0f ? 0.0f : std::max(0.0f, travelled_ - settings_.length);
  const float fade = settings_.fadeTime > 0.0f ? 1.0f - std::clamp(fade_ / settings_.fadeTime, 0.0f, 1.0f) : 1.0f;
  list.lines.push_back(
      LineSegment{origin_ + dir * tailAt, head, settings_.width, settings_.tail * fade, settings_.head * fade, layer});
}

}  // namespace engine
