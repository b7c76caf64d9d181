/*
 * Draws a sprite, or a plain colour when there is none, as quads covering all or part of the
 * node's rectangle. AppendQuads settles the area, texture and UVs first, then picks the shape: one
 * rectangle for a full or straight fill, or a fan from AppendRadial for a partial radial one.
 * Partial fills trim the UVs together with the area, so the picture is uncovered and not squeezed.
 * Positions stay in the element's space until node.ToScreen maps each corner, and the draw list
 * does the clipping.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {
namespace {

// A rectangle of the element's space with the UVs of its top-left and bottom-right corners.
void AppendRect(const UiNode& node, const UiRect& area, Vec2 uvTopLeft, Vec2 uvBottomRight, UiQuad quad,
                const UiRect* clip, UiDrawList& out) {
  // Corners follow the UiQuad order: bottom-left, top-left, top-right, bottom-right. Each is
  // mapped separately, so a rotated node gives a rotated quad.
  quad.position = {node.ToScreen(area.min), node.ToScreen(Vec2(area.min.x, area.max.y)), node.ToScreen(area.max),
                   node.ToScreen(Vec2(area.max.x, area.min.y))};
  // v grows downwards while y grows upwards, so the bottom corners take the v of uvBottomRight.
  quad.uv = {Vec2(uvTopLeft.x, uvBottomRight.y), uvTopLeft, Vec2(uvBottomRight.x, uvTopLeft.y), uvBottomRight};
  out.Add(quad, clip);
}

// Angles are in degrees, counter-clockwise from the positive x axis.
float StartAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Bottom: return -90.0f;
    case FillOrigin::Right: return 0.0f;
    case FillOrigin::Top: return 90.0f;
    case FillOrigin::Left: return 180.0f;
  }
  return -90.0f;
}

// Where a ray from the centre at `degrees` leaves the square [-1, 1]^2.
Vec2 SquareEdge(float degrees) {
  const float radians = glm::radians(degrees);
  const Vec2 d(std::cos(radians), std::sin(radians));
  // Dividing by the larger component puts the point on the square's edge: 45 degrees gives (1, 1)
  // and 30 gives about (1, 0.58). That component is at least about 0.7, so the divisor is never
  // zero.
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

// fmod keeps the sign of its input, so -45 must be shifted to 315 to land in [0, 360).
float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  return r < 0.0f ? r + 360.0f : r;
}

}  // namespace

void UiImage::Register(TypeRegistry& registry) {
  registry.Enum<ImageFill>("ImageFill", {{"None", ImageFill::None},
                                         {"Horizontal", ImageFill::Horizontal},
                                         {"Vertical", ImageFill::Vertical},
                                         {"Radial360", ImageFill::Radial360}});
  registry.Enum<FillOrigin>("FillOrigin", {{"Bottom", FillOrigin::Bottom},
                                           {"Right", FillOrigin::Right},
                                           {"Top", FillOrigin::Top},
                                           {"Left", FillOrigin::Left}});
  registry.Component<UiImage, Graphic>("Image")
      .Field("sprite", &UiImage::sprite_)
      .Field("fillMethod", &UiImage::fillMethod_)
      .Field("fillAmount", &UiImage::fillAmount_)
      .Field("fillOrigin", &UiImage::fillOrigin_)
      .Field("fillClockwise", &UiImage::fillClockwise_)
      .Field("preserveAspect", &UiImage::preserveAspect_);
}

void UiImage::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void UiImage::AppendQuads(const UiNode& node, const UiRect* clip, UiDrawList& out) {
  UiRect area = node.rect;
  // Fits the sprite inside the rectangle and centres it: a 200 by 100 sprite in a 100 by 100
  // rectangle is scaled by 0.5 to 100 by 50. The size checks keep the divisions below from
  // dividing by zero.
  if (preserveAspect_ && sprite_ && sprite_->pixelSize().x > 0.0f && sprite_->pixelSize().y > 0.0f) {
    const Vec2 natural = sprite_->pixelSize();
    const float scale = std::min(area.width() / natural.x, area.height() / natural.y);
    const Vec2 fitted = natural * scale;
    const Vec2 centre = area.center();
    area = UiRect{centre - fitted * 0.5f, centre + fitted * 0.5f};
  }
  if (area.Empty()) return;
  UiQuad style;
  style.colour = drawColor();
  // With neither a sprite nor a system font these full-range UVs stay, along with the white
  // texture a UiQuad starts with.
  Vec2 uv0(0.0f), uv1(1.0f);
  if (sprite_) {
    style.texture = &sprite_->texture();
    uv0 = sprite_->uvTopLeft();
    uv1 = sprite_->uvBottomRight();
  } else if (const std::shared_ptr<Font>& font = Font::Default()) {
    // Plain colour from the system font's atlas: menus of boxes and labels share one texture.
    style.texture = &font->atlas().texture();
    // Both corners share one point, so the UV trimming further down leaves the plain colour
    // unchanged.
    uv0 = uv1 = font->atlas().whiteUv();
  }
  // Clamped here as well as in SetFillAmount, because the registered field is bound straight to
  // the member.
  const float amount = std::clamp(fillAmount_, 0.0f, 1.0f);
  if (fillMethod_ != ImageFill::None && amount <= 0.0f) return;
  // A full fill of any kind is a plain rectangle, so AppendRadial only sees sweeps strictly
  // between 0 and 360 degrees.
  if (fillMethod_ == ImageFill::None || amount >= 1.0f) {
    AppendRect(node, area, uv0, uv1, style, clip, out);
    return;
  }
  switch (fillMethod_) {
    case ImageFill::Horizontal:
      // Any origin other than Right fills from the left. At amount 0.25 with u from 0 to 1, the
      // right origin keeps u from 0.75 to 1 and the left one keeps 0 to 0.25.
      if (fillOrigin_ == FillOrigin::Right) {
        area.min.x = area.max.x - area.width() * amount;
        uv0.x = glm::mix(uv1.x, uv0.x, amount);
      } else {
        area.max.x = area.min.x + area.width() * amount;
        uv1.x = glm::mix(uv0.x, uv1.x, amount);
      }
      AppendRect(node, area, uv0, uv1, style, clip, out);
      return;
    case ImageFill::Vertical:
      // Any origin other than Top fills from the bottom. The top origin moves uv1.y because uv1
      // holds the bottom edge's v; the bottom origin moves uv0.y.
      if (fillOrigin_ == FillOrigin::Top) {
        area.min.y = area.max.y - area.height() * amount;
        uv1.y = glm::mix(uv0.y, uv1.y, amount);
      } else {
        area.max.y = area.min.y + area.height() * amount;
        uv0.y = glm::mix(uv1.y, uv0.y, amount);
      }
      AppendRect(node, area, uv0, uv1, style, clip, out);
      return;
    case ImageFill::Radial360: AppendRadial(node, area, uv0, uv1, style, clip, out); return;
    case ImageFill::None: return;
  }
}

// The filled sector as a fan round the centre: the edge point where the sweep starts, the
// square's corners inside the sweep, and the edge point where it ends. Worked in the unit
// square so a quarter fill is exactly one quadrant whatever the rectangle's aspect. Two fan
// triangles go into each quad.
void UiImage::AppendRadial(const UiNode& node, const UiRect& area, Vec2 uv0, Vec2 uv1, const UiQuad& style,
                           const UiRect* clip, UiDrawList& out) const {
  const float start = StartAngle(fillOrigin_);
  const float sweep = std::clamp(fillAmount_, 0.0f, 1.0f) * 360.0f;
  const float sign = fillClockwise_ ? -1.0f : 1.0f;
  // Room for the most points possible: the start, four corners and the end.
  std::array<Vec2, 6> edge{};
  int count = 0;
  edge[static_cast<std::size_t>(count++)] = SquareEdge(start);
  // Corners outside the sweep sort last and are not used.
  constexpr float kUnused = 1e9f;
  std::array<float, 4> cornerDistances{kUnused, kUnused, kUnused, kUnused};
  int corners = 0;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    const float distance = Wrap360(sign * (corner - start));
    // Strict bounds keep a corner that coincides with the end from appearing twice. From Bottom,
    // clockwise at 0.375, the sweep is 135: the corner at 225 degrees lies 45 along and is kept,
    // while the one at 135 degrees lies exactly 135 along and comes in as the end point.
    if (distance > 0.0f && distance < sweep) cornerDistances[static_cast<std::size_t>(corners++)] = distance;
  }
  // The corners were gathered in fixed angle order; the fan needs them in the order the sweep
  // meets them.
  std::sort(cornerDistances.begin(), cornerDistances.end());
  for (int i = 0; i < corners; ++i)
    edge[static_cast<std::size_t>(count++)] = SquareEdge(start + sign * cornerDistances[static_cast<std::size_t>(i)]);
  edge[static_cast<std::size_t>(count++)] = SquareEdge(start + sign * sweep);

  const Vec2 centre = area.center();
  const Vec2 half = area.size() * 0.5f;
  auto place = [&](Vec2 unit) { return node.ToScreen(centre + unit * half); };
  auto uvOf = [&](Vec2 unit) {
    const Vec2 s = (unit + Vec2(1.0f)) * 0.5f;
    // The v ends are swapped because the unit square's y points up.
    return Vec2(glm::mix(uv0.x, uv1.x, s.x), glm::mix(uv1.y, uv0.y, s.y));
  };
  UiQuad quad = style;
  for (int i = 0; i + 1 < count; i += 2) {
    const Vec2 a = edge[static_cast<std::size_t>(i)];
    const Vec2 b = edge[static_cast<std::size_t>(i + 1)];
    // When one triangle is left over, the last point is repeated, so the quad's second triangle
    // has no area. Four edge points give two quads, the second one padded this way.
    const Vec2 c = i + 2 < count ? edge[static_cast<std::size_t>(i + 2)] : b;
    quad.position = {place(Vec2(0.0f)), place(a), place(b), place(c)};
    quad.uv = {uvOf(Vec2(0.0f)), uvOf(a), uvOf(b), uvOf(c)};
    out.Add(quad, clip);
  }
}

}  // namespace engine
