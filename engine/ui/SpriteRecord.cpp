#include "engine/ui/SpriteRecord.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

constexpr int kMaxSide = 1024;

// How much of the pixel [x, x + 1) x [y, y + 1) the box [lo, hi) covers, 0..1.
float BoxCoverage(float x, float y, Vec2 lo, Vec2 hi) {
  // Length of the overlap along x: pixel 2 against a box from 2.25 to 10 gives 3 - 2.25 = 0.75.
  // Without an overlap the difference is negative and clamps to 0.
  const float w = std::clamp(std::min(x + 1.0f, hi.x) - std::max(x, lo.x), 0.0f, 1.0f);
  const float h = std::clamp(std::min(y + 1.0f, hi.y) - std::max(y, lo.y), 0.0f, 1.0f);
  return w * h;
}

// Coverage of the pixel whose centre is `p` by the ellipse with centre `c` and radii `r`: the
// signed distance to its edge (in pixels, approximated along the normalised radius) through a
// one-pixel ramp.
float EllipseCoverage(Vec2 p, Vec2 c, Vec2 r) {
  // Reached when an outline is at least as thick as the radius: the hole then covers nothing and
  // the ellipse is filled. It also keeps the division below away from zero.
  if (r.x <= 0.0f || r.y <= 0.0f) return 0.0f;
  const Vec2 d = (p - c) / r;
  const float inside = (1.0f - std::sqrt(glm::dot(d, d))) * std::min(r.x, r.y);
  // A pixel centre exactly on the edge has inside = 0 and gets 0.5; half a pixel further in it
  // gets 1, half a pixel out 0.
  return std::clamp(inside + 0.5f, 0.0f, 1.0f);
}

float Coverage(const SpriteShape& s, float x, float y) {
  const Vec2 lo = s.position;
  const Vec2 hi = s.position + s.size;
  const Vec2 inset(s.thickness);
  if (s.shape == SpriteShapeKind::Rect) {
    const float outer = BoxCoverage(x, y, lo, hi);
    if (s.thickness <= 0.0f) return outer;
    const Vec2 innerLo = lo + inset, innerHi = hi - inset;
    // The outline is so thick that no hole is left, so the rectangle is painted whole.
    if (innerLo.x >= innerHi.x || innerLo.y >= innerHi.y) return outer;
    return std::max(outer - BoxCoverage(x, y, innerLo, innerHi), 0.0f);
  }
  const Vec2 centre = (lo + hi) * 0.5f;
  const Vec2 pixel(x + 0.5f, y + 0.5f);
  const float outer = EllipseCoverage(pixel, centre, s.size * 0.5f);
  if (s.thickness <= 0.0f) return outer;
  return std::max(outer - EllipseCoverage(pixel, centre, s.size * 0.5f - inset), 0.0f);
}

// The pixels outside which `s` covers nothing: a box's own cells; an ellipse's box grown by its
// edge ramp (half a pixel of the smaller radius, scaled along each axis) and a pixel besides.
PixelRect ShapeReach(const SpriteShape& s) {
  Vec2 lo = s.position, hi = s.position + s.size;
  if (s.shape == SpriteShapeKind::Ellipse) {
    const Vec2 r = s.size * 0.5f;
    const Vec2 grow = r * (0.5f / std::max(std::min(r.x, r.y), 1e-6f)) + Vec2(1.0f);
    lo -= grow;
    hi += grow;
  }
  const float limit = static_cast<float>(kMaxSide) + 2.0f;  // keeps the casts in range
  lo = glm::clamp(glm::floor(lo), Vec2(-1.0f), Vec2(limit));
  hi = glm::clamp(glm::ceil(hi), Vec2(-1.0f), Vec2(limit));
  return PixelRect{static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x - lo.x),
                   static_cast<int>(hi.y - lo.y)};
}

// `colour` with alpha × `coverage` laid over the straight-alpha pixel `p`.
void Over(std::uint8_t* p, const Color& colour, float coverage) {
  const float sa = std::clamp(colour.a, 0.0f, 1.0f) * coverage;
  // Besides saving work, this keeps oa above 0 for the division below.
  if (sa <= 0.0f) return;
  const float da = static_cast<float>(p[3]) / 255.0f;
  const float oa = sa + da * (1.0f - sa);
  const float src[3] = {colour.r, colour.g, colour.b};
  for (int i = 0; i < 3; ++i) {
    const float dst = static_cast<float>(p[i]) / 255.0f;
    // Each colour is weighted by its own alpha, then divided by the combined alpha, because the
    // pixel stores colour not multiplied by alpha. Over a fully transparent pixel (da = 0) this
    // gives exactly the source colour, with no tint from the hidden one.
    const float mixed = (std::clamp(src[i], 0.0f, 1.0f) * sa + dst * da * (1.0f - sa)) / oa;
    p[i] = static_cast<std::uint8_t>(std::lround(mixed * 255.0f));
  }
  p[3] = static_cast<std::uint8_t>(std::lround(oa * 255.0f));
}

std::uint8_t Channel(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::shared_ptr<Sprite> MakeSprite(const SpriteRecord& record, const std::string& fallbackName, std::string* error) {
  auto fail = [error](std::string problem) -> std::shared_ptr<Sprite> {
    if (error) *error = std::move(problem);
    return nullptr;
  };
  if (record.width < 1 || record.width > kMaxSide)
    return fail(fmt::format("width: {} is not in 1..{}", record.width, kMaxSide));
  if (record.height < 1 || record.height > kMaxSide)
    return fail(fmt::format("height: {} is not in 1..{}", record.height, kMaxSide));
  for (std::size_t i = 0; i < record.shapes.size(); ++i) {
    const SpriteShape& s = record.shapes[i];
    if (!(s.size.x > 0.0f) || !(s.size.y > 0.0f))
      return fail(fmt::format("shapes/{}/size: each side must be above 0", i));
    if (s.thickness < 0.0f) return fail(fmt::format("shapes/{}/thickness: must not be negative", i));
  }
  const std::string& name = record.name.empty() ? fallbackName : record.name;
  const Color& bg = record.background;
  const std::uint32_t background = (std::uint32_t{Channel(bg.r)} << 24) | (std::uint32_t{Channel(bg.g)} << 16) |
                                   (std::uint32_t{Channel(bg.b)} << 8) | std::uint32_t{Channel(bg.a)};
  auto texture = std::make_shared<UiTexture>(name, record.width, record.height, background);
  // Shapes are laid over the background one after the other, each only over the pixels it can
  // touch: every pixel goes through the same steps, in the same order, as if each were tried.
  std::uint8_t* pixels = texture->MutablePixels();
  for (const SpriteShape& s : record.shapes) {
    const PixelRect reach = ShapeReach(s).ClippedTo(record.width, record.height);
    for (int y = reach.y; y < reach.y + reach.height; ++y)
      for (int x = reach.x; x < reach.x + reach.width; ++x)
        Over(pixels +
                 (static_cast<std::size_t>(y) * static_cast<std::size_t>(record.width) + static_cast<std::size_t>(x)) *
                     4u,
             s.color, Coverage(s, static_cast<float>(x), static_cast<float>(y)));
  }
  texture->Touch();
  return std::make_shared<Sprite>(std::move(texture), name);
}

void RegisterSpriteRecords(TypeRegistry& registry) {
  registry.Enum<SpriteShapeKind>("SpriteShapeKind",
                                 {{"Rect", SpriteShapeKind::Rect}, {"Ellipse", SpriteShapeKind::Ellipse}});
  registry.Record<SpriteShape>("SpriteShape")
      .Field("shape", &SpriteShape::shape)
      .Field("position", &SpriteShape::position)
      .Field("size", &SpriteShape::size)
      .Field("color", &SpriteShape::color)
      .Field("thickness", &SpriteShape::thickness);
  registry.Record<SpriteRecord>("SpriteRecord")
      .Field("name", &SpriteRecord::name)
      .Field("width", &SpriteRecord::width)
      .Field("height", &SpriteRecord::height)
      .Field("background", &SpriteRecord::background)
      .Field("shapes", &SpriteRecord::shapes);
}

}  // namespace engine
