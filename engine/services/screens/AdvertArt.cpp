/*
 * Builds an advert picture once from coloured boxes and two labels of font glyphs, then only
 * recolours it. The constructor makes the shapes with a placeholder colour and keeps references to
 * them, and Paint fills in the colours from one row of the palette table. Shapes are placed by
 * fractions of the area, so the scene follows its size.
 */
#include "engine/services/screens/AdvertArt.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// One colour per kind of shape; the stars share the crate's.
struct Palette {
  Color sky, glow, planet, ground, towers, crate;
};

// Each row follows the field order of Palette. A row too many fails to compile, but a row too few
// leaves a default palette at the end, so change kPaletteCount together with the table.
constexpr Palette kPalettes[AdvertArt::kPaletteCount] = {
    {{0.1f, 0.16f, 0.36f, 1},
     {0.3f, 0.5f, 0.85f, 1},
     {0.75f, 0.9f, 1.0f, 1},
     {0.06f, 0.08f, 0.16f, 1},
     {0.16f, 0.24f, 0.45f, 1},
     {0.35f, 0.75f, 1.0f, 1}},  // cool blue
    {{0.28f, 0.12f, 0.1f, 1},
     {0.85f, 0.42f, 0.18f, 1},
     {1.0f, 0.85f, 0.45f, 1},
     {0.12f, 0.06f, 0.05f, 1},
     {0.4f, 0.18f, 0.12f, 1},
     {1.0f, 0.6f, 0.2f, 1}},  // dusk orange
    {{0.06f, 0.2f, 0.18f, 1},
     {0.2f, 0.6f, 0.45f, 1},
     {0.8f, 1.0f, 0.75f, 1},
     {0.03f, 0.1f, 0.08f, 1},
     {0.1f, 0.32f, 0.26f, 1},
     {0.5f, 0.95f, 0.55f, 1}},  // green facility
    {{0.03f, 0.03f, 0.1f, 1},
     {0.25f, 0.15f, 0.45f, 1},
     {0.95f, 0.75f, 1.0f, 1},
     {0.07f, 0.05f, 0.14f, 1},
     {0.2f, 0.14f, 0.36f, 1},
     {0.8f, 0.5f, 1.0f, 1}},  // deep space
    {{0.22f, 0.2f, 0.14f, 1},
     {0.7f, 0.6f, 0.38f, 1},
     {1.0f, 0.95f, 0.8f, 1},
     {0.14f, 0.12f, 0.08f, 1},
     {0.32f, 0.28f, 0.2f, 1},
     {0.9f, 0.8f, 0.45f, 1}},  // sandstone ruin
};

}  // namespace

AdvertArt::AdvertArt(ScreenBuilder& b, GameObject& area) {
  sky_.Reset(&b.Box(area, "sky", Placement::Span(Vec2(0.0f), Vec2(1.0f)), Color{}));
  glow_.Reset(&b.Box(area, "glow", Placement::Span(Vec2(0.0f, 0.25f), Vec2(1.0f, 0.5f)), Color{}));
  // A filled circle is the font's black-circle glyph, centred in its box.
  RectTransform& planet = b.Rect(area, "planet", Placement::Span(Vec2(0.52f, 0.5f), Vec2(0.95f, 0.95f)));
  planet_.Reset(&b.Label(planet.gameObject(), "disc", "\xE2\x97\x8F", 150.0f, TextAnchor::MiddleCenter, Color{}, true));
  // The glyph's line may be larger than its box, so overflow is allowed both ways to keep the disc
  // whole.
  planet_->SetHorizontalOverflow(HorizontalOverflow::Overflow);
  planet_->SetVerticalOverflow(VerticalOverflow::Overflow);
  // The skyline: towers of several heights standing on the ground line.
  constexpr float kTowers[4][3] = {
      {0.04f, 0.2f, 0.55f}, {0.24f, 0.36f, 0.42f}, {0.58f, 0.74f, 0.62f}, {0.8f, 0.96f, 0.38f}};
  for (std::size_t i = 0; i < towers_.size(); ++i) {
    // Each row holds left edge, right edge and top: the first tower spans 0.04 to 0.2 of the width
    // and 0.25 to 0.55 of the height.
    const float* t = kTowers[i];
    towers_[i].Reset(&b.Box(area, "tower", Placement::Span(Vec2(t[0], 0.25f), Vec2(t[1], t[2])), Color{}));
  }
  // Reaches 0.27, slightly above the towers' feet at 0.25, so no gap shows between them.
  ground_.Reset(&b.Box(area, "ground", Placement::Span(Vec2(0.0f), Vec2(1.0f, 0.27f)), Color{}));
  crate_.Reset(&b.Box(area, "crate", Placement::At(Vec2(0.42f, 0.27f), Vec2(0.5f), Vec2(0.0f), Vec2(54.0f)), Color{}));
  crate_->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 18.0f));
  RectTransform& mark = b.Rect(area, "mark", Placement::Span(Vec2(0.0f), Vec2(1.0f, 0.25f)));
  mark_.Reset(&b.Label(mark.gameObject(), "stars", "\xE2\x98\x85 \xE2\x98\x85 \xE2\x98\x85", 30.0f,
                       TextAnchor::MiddleCenter, Color{}, true));
  Paint(0);
}

void AdvertArt::Paint(int index) {
  // The remainder is taken twice because % keeps the sign of a negative index: -1 gives -1, then
  // 4, and stays 4, while 7 gives 2, then 7, then 2.
  palette_ = ((index % kPaletteCount) + kPaletteCount) % kPaletteCount;
  const Palette& p = kPalettes[palette_];
  sky_->SetColor(p.sky);
  glow_->SetColor(p.glow);
  planet_->SetColor(p.planet);
  ground_->SetColor(p.ground);
  for (Ref<UiImage>& tower : towers_) tower->SetColor(p.towers);
  crate_->SetColor(p.crate);
  mark_->SetColor(p.crate);
}

}  // namespace engine
