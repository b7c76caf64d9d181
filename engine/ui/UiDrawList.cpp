#include "engine/ui/UiDrawList.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kAxisEpsilon = 1e-3f;

bool IsAxisAlignedRect(const UiQuad& q) {
  const auto& p = q.position;
  return std::abs(p[0].x - p[1].x) < kAxisEpsilon && std::abs(p[1].y - p[2].y) < kAxisEpsilon &&
         std::abs(p[2].x - p[3].x) < kAxisEpsilon && std::abs(p[3].y - p[0].y) < kAxisEpsilon;
}

}  // namespace

void UiDrawList::Add(const UiQuad& quad, const UiRect* clip) {
  if (!clip) {
    quads_.push_back(quad);
    return;
  }
  if (!IsAxisAlignedRect(quad)) {
    UiQuad flagged = quad;
    flagged.clip = clip->Intersect(quad.clip);
    flagged.needsScissor = true;
    quads_.push_back(flagged);
    return;
  }
  const auto& p = quad.position;
  const UiRect bounds{glm::min(p[0], p[2]), glm::max(p[0], p[2])};
  const UiRect kept = bounds.Intersect(*clip);
  if (kept.Empty()) return;
  if (kept == bounds) {
    UiQuad copy = quad;
    copy.clip = *clip;
    quads_.push_back(copy);
    return;
  }
  // Bilinear UV at a point of the original rectangle; s runs from corner 0 towards corner 3,
  // t from corner 0 towards corner 1, so mirrored quads keep their mapping.
  const float spanX = p[3].x - p[0].x;
  const float spanY = p[1].y - p[0].y;
  auto uvAt = [&](Vec2 point) {
    const float s = spanX != 0.0f ? (point.x - p[0].x) / spanX : 0.0f;
    const float t = spanY != 0.0f ? (point.y - p[0].y) / spanY : 0.0f;
    const Vec2 bottom = glm::mix(quad.uv[0], quad.uv[3], s);
    const Vec2 top = glm::mix(quad.uv[1], quad.uv[2], s);
    return glm::mix(bottom, top, t);
  };
  UiQuad cut = quad;
  cut.position = {kept.min, Vec2(kept.min.x, kept.max.y), kept.max, Vec2(kept.max.x, kept.min.y)};
  for (int i = 0; i < 4; ++i) cut.uv[static_cast<std::size_t>(i)] = uvAt(cut.position[static_cast<std::size_t>(i)]);
  cut.clip = *clip;
  quads_.push_back(cut);
}

int UiDrawList::batchCount() const {
  int batches = 0;
  for (std::size_t i = 0; i < quads_.size(); ++i)
    if (i == 0 || quads_[i].texture != quads_[i - 1].texture || quads_[i].blend != quads_[i - 1].blend ||
        quads_[i].needsScissor || quads_[i - 1].needsScissor)
      ++batches;
  return batches;
}

}  // namespace engine
