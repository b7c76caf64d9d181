#include "engine/ui/UiDrawList.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kAxisEpsilon = 1e-3f;
constexpr int kMaxPolygon = 8;  // a convex quadrilateral cut by four half-planes

bool IsAxisAlignedRect(const UiQuad& q) {
  const auto& p = q.position;
  return std::abs(p[0].x - p[1].x) < kAxisEpsilon && std::abs(p[1].y - p[2].y) < kAxisEpsilon &&
         std::abs(p[2].x - p[3].x) < kAxisEpsilon && std::abs(p[3].y - p[0].y) < kAxisEpsilon;
}

float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

struct Polygon {
  Vec2 points[kMaxPolygon];
  int count = 0;
};

// Keeps the part of `in` where inside(p) holds; `cut` gives where an edge crosses the boundary.
template <typename Inside, typename Cut>
void ClipEdge(const Polygon& in, Polygon& out, Inside inside, Cut cut) {
  out.count = 0;
  for (int i = 0; i < in.count; ++i) {
    const Vec2 a = in.points[i];
    const Vec2 b = in.points[(i + 1) % in.count];
    const bool aIn = inside(a), bIn = inside(b);
    if (aIn && out.count < kMaxPolygon) out.points[out.count++] = a;
    if (aIn != bIn && out.count < kMaxPolygon) out.points[out.count++] = cut(a, b);
  }
}

}  // namespace

void UiDrawList::Add(const UiQuad& quad, const UiRect* clip) {
  if (!clip) {
    quads_.push_back(quad);
    return;
  }
  if (!IsAxisAlignedRect(quad)) {
    AddClippedPolygon(quad, *clip);
    return;
  }
  const auto& p = quad.position;
  const UiRect bounds{glm::min(p[0], p[2]), glm::max(p[0], p[2])};
  const UiRect kept = bounds.Intersect(*clip);
  if (kept.Empty()) return;
  if (kept == bounds) {
    quads_.push_back(quad);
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
  for (std::size_t i = 0; i < 4; ++i) cut.uv[i] = uvAt(cut.position[i]);
  quads_.push_back(cut);
}

// UI quads map texture coordinates affinely (rotated rectangles, pie wedges, glyphs), so the
// UV of any point follows from one non-degenerate triangle of the quad.
void UiDrawList::AddClippedPolygon(const UiQuad& quad, const UiRect& clip) {
  const auto& p = quad.position;
  UiRect bounds{p[0], p[0]};
  for (const Vec2& point : p) {
    bounds.min = glm::min(bounds.min, point);
    bounds.max = glm::max(bounds.max, point);
  }
  if (bounds.Intersect(clip).Empty()) return;
  if (bounds.Intersect(clip) == bounds) {
    quads_.push_back(quad);
    return;
  }
  Polygon a, b;
  for (int i = 0; i < 4; ++i) a.points[i] = p[static_cast<std::size_t>(i)];
  a.count = 4;
  auto atX = [](float x) { return [x](Vec2 u, Vec2 v) { return glm::mix(u, v, (x - u.x) / (v.x - u.x)); }; };
  auto atY = [](float y) { return [y](Vec2 u, Vec2 v) { return glm::mix(u, v, (y - u.y) / (v.y - u.y)); }; };
  ClipEdge(
      a, b, [&](Vec2 q) { return q.x >= clip.min.x; }, atX(clip.min.x));
  ClipEdge(
      b, a, [&](Vec2 q) { return q.x <= clip.max.x; }, atX(clip.max.x));
  ClipEdge(
      a, b, [&](Vec2 q) { return q.y >= clip.min.y; }, atY(clip.min.y));
  ClipEdge(
      b, a, [&](Vec2 q) { return q.y <= clip.max.y; }, atY(clip.max.y));
  if (a.count < 3) return;

  int i0 = 0, i1 = 1, i2 = 2;
  if (std::abs(Cross(p[0], p[1], p[2])) < std::abs(Cross(p[0], p[2], p[3]))) {
    i1 = 2;
    i2 = 3;
  }
  const Vec2 t0 = p[static_cast<std::size_t>(i0)], t1 = p[static_cast<std::size_t>(i1)],
             t2 = p[static_cast<std::size_t>(i2)];
  const float area = Cross(t0, t1, t2);
  if (std::abs(area) < 1e-8f) return;  // a degenerate quad covers nothing
  auto uvAt = [&](Vec2 point) {
    const float w1 = Cross(t0, point, t2) / area;
    const float w2 = Cross(t0, t1, point) / area;
    const float w0 = 1.0f - w1 - w2;
    return quad.uv[static_cast<std::size_t>(i0)] * w0 + quad.uv[static_cast<std::size_t>(i1)] * w1 +
           quad.uv[static_cast<std::size_t>(i2)] * w2;
  };
  // The convex polygon as a fan from its first point, two triangles per quad.
  UiQuad piece = quad;
  for (int k = 1; k + 1 < a.count; k += 2) {
    const Vec2 first = a.points[0], second = a.points[k], third = a.points[k + 1];
    const Vec2 fourth = k + 2 < a.count ? a.points[k + 2] : third;
    piece.position = {first, second, third, fourth};
    for (std::size_t v = 0; v < 4; ++v) piece.uv[v] = uvAt(piece.position[v]);
    quads_.push_back(piece);
  }
}

int UiDrawList::batchCount() const {
  int batches = 0;
  for (std::size_t i = 0; i < quads_.size(); ++i)
    if (i == 0 || quads_[i].texture != quads_[i - 1].texture || quads_[i].blend != quads_[i - 1].blend) ++batches;
  return batches;
}

}  // namespace engine
