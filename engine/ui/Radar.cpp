/*
 * Draws tracked positions as squares in a circle around a viewer, and arrows on the rim for those
 * out of range. SetBlips stores the positions and stamps an expiry time on the sector of each one
 * beyond range; AppendQuads later turns both into quads. Offsets and sectors both derive from
 * RelativeBearing, so SetViewer should come before SetBlips in a frame, or warnings are lit from
 * the previous viewpoint.
 */
#include "engine/ui/Radar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiNode.h"

namespace engine {

void Radar::Register(TypeRegistry& registry) {
  registry.Component<Radar, Graphic>("Radar")
      .Field("range", &Radar::range)
      .Field("blipSize", &Radar::blipSize)
      .Field("warningSize", &Radar::warningSize)
      .Field("sectors", &Radar::sectors)
      .Field("warningHold", &Radar::warningHold)
      .Field("warningColour", &Radar::warningColour)
      .Method("ResetEdgeWarnings", &Radar::ResetEdgeWarnings);
}

// Also run by SetBlips when `sectors` has changed, which puts out every warning. The -1 marks a
// sector as out, being earlier than any time counted from zero.
void Radar::OnCreate() {
  sectors = std::max(sectors, 1);
  warningUntil_.assign(static_cast<std::size_t>(sectors), -1.0);
}

double Radar::Now() const { return world().time().unscaledTime; }

void Radar::SetViewer(Vec3 position, float headingDegrees) {
  viewer_ = position;
  heading_ = headingDegrees;
}

void Radar::SetBlips(std::span<const Vec3> positions) {
  blips_.assign(positions.begin(), positions.end());
  if (warningUntil_.size() != static_cast<std::size_t>(std::max(sectors, 1))) OnCreate();
  // Each feed pushes the expiry forward, so a warning starts to fade only once its sector stops
  // being fed.
  const double until = Now() + std::max(warningHold, 0.0f);
  for (const Vec3& blip : blips_)
    if (!BlipOffset(blip)) warningUntil_[static_cast<std::size_t>(SectorOf(blip))] = until;
}

void Radar::ResetEdgeWarnings() { std::fill(warningUntil_.begin(), warningUntil_.end(), -1.0); }

// Height is ignored. fmod keeps the sign of its first argument, so negative results are lifted by
// a turn: bearing -90 with heading 45 gives -135, then 225. A position straight above or below the
// viewer counts as dead ahead.
float Radar::RelativeBearing(Vec3 world) const {
  const Vec2 d(world.x - viewer_.x, world.z - viewer_.z);
  if (d.x == 0.0f && d.y == 0.0f) return 0.0f;
  const float bearing = glm::degrees(std::atan2(d.x, d.y));  // 0 along +z, +90 along +x
  const float relative = std::fmod(bearing - heading_, 360.0f);
  return relative < 0.0f ? relative + 360.0f : relative;
}

std::optional<Vec2> Radar::BlipOffset(Vec3 world) const {
  const Vec2 d(world.x - viewer_.x, world.z - viewer_.z);
  const float distance = glm::length(d);
  // A blip at exactly `range` is still inside. A range of zero or less shows no blips, so each one
  // fed lights a warning.
  if (range <= 0.0f || distance > range) return std::nullopt;
  const float radians = glm::radians(RelativeBearing(world));
  return Vec2(std::sin(radians), std::cos(radians)) * (distance / range);
}

int Radar::SectorOf(Vec3 world) const {
  const int count = std::max(sectors, 1);
  const float width = 360.0f / static_cast<float>(count);
  // The half-width shift centres sector 0 on the heading. With 8 sectors of 45 degrees, 350 gives
  // floor(372.5 / 45) = 8, which the modulo wraps to 0.
  const int sector = static_cast<int>(std::floor((RelativeBearing(world) + width * 0.5f) / width));
  return sector % count;
}

float Radar::EdgeWarning(int sector) const {
  if (sector < 0 || sector >= static_cast<int>(warningUntil_.size())) return 0.0f;
  // With a hold of 1 s, a warning with 0.25 s left has strength 0.25.
  const double left = warningUntil_[static_cast<std::size_t>(sector)] - Now();
  if (left <= 0.0) return 0.0f;
  if (warningHold <= 0.0f) return 1.0f;
  return std::clamp(static_cast<float>(left / warningHold), 0.0f, 1.0f);
}

int Radar::litWarningCount() const {
  int lit = 0;
  for (int sector = 0; sector < static_cast<int>(warningUntil_.size()); ++sector)
    if (EdgeWarning(sector) > 0.0f) ++lit;
  return lit;
}

void Radar::AppendQuads(const UiNode& node, const UiRect* clip, UiDrawList& out) {
  const Vec2 centre = node.rect.center();
  const float radius = 0.5f * std::min(node.rect.width(), node.rect.height());
  if (radius <= 0.0f) return;
  UiQuad style;
  Vec2 white(0.0f);
  // Read on each call because a regrowth of the atlas moves the white UV. With no default font the
  // quads keep UiQuad's own texture value.
  if (const std::shared_ptr<Font>& font = Font::Default()) {
    style.texture = &font->atlas().texture();
    white = font->atlas().whiteUv();
  }
  style.uv = {white, white, white, white};

  // Blips: squares kept wholly inside the circle.
  style.colour = drawColor();
  const float half = 0.5f * blipSize;
  // With radius 100 and blipSize 10 the reach is 95, so a blip at full range is centred 95 units
  // out.
  const float reach = std::max(radius - half, 0.0f);
  for (const Vec3& blip : blips_) {
    const std::optional<Vec2> offset = BlipOffset(blip);
    if (!offset) continue;
    const Vec2 at = centre + *offset * reach;
    style.position = {node.ToScreen(at + Vec2(-half, -half)), node.ToScreen(at + Vec2(-half, half)),
                      node.ToScreen(at + Vec2(half, half)), node.ToScreen(at + Vec2(half, -half))};
    out.Add(style, clip);
  }

  // Edge warnings: an arrow pointing out of the rim in the middle of each lit sector, drawn as a
  // quad with two equal corners (a triangle).
  const float width = 360.0f / static_cast<float>(std::max(static_cast<int>(warningUntil_.size()), 1));
  // The angle step comes from the array's size rather than `sectors`, so arrows match the stored
  // warnings even if the field was edited since the last feed.
  for (int sector = 0; sector < static_cast<int>(warningUntil_.size()); ++sector) {
    const float strength = EdgeWarning(sector);
    if (strength <= 0.0f) continue;
    const float radians = glm::radians(width * static_cast<float>(sector));
    const Vec2 dir(std::sin(radians), std::cos(radians));
    // `side` is `dir` turned a quarter clockwise; the arrow's base is 1.2 times warningSize wide,
    // 19.2 for a size of 16.
    const Vec2 side(dir.y, -dir.x);
    const Vec2 tip = centre + dir * radius;
    const Vec2 back = centre + dir * std::max(radius - warningSize, 0.0f);
    const Vec2 spread = side * (0.6f * warningSize);
    style.colour = warningColour;
    // Only the alpha of the tint applies here, so arrows fade with the graphic but keep their own
    // hue.
    style.colour.a *= strength * fadeAlpha() * tint().a;
    const Vec2 tipScreen = node.ToScreen(tip);
    style.position = {node.ToScreen(back - spread), tipScreen, tipScreen, node.ToScreen(back + spread)};
    out.Add(style, clip);
  }
}

}  // namespace engine
