/*
 * Turns laid-out text into textured quads and can fill the font's atlas ahead of drawing. Both
 * functions ask the same atlas for each glyph, so sizes made by PrepareGlyphSizes are plain
 * lookups for AppendGlyphQuads. Asking may regrow the atlas and so outdate the UVs of quads
 * already in `out`.
 */
#include "engine/ui/GlyphQuads.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"

namespace engine {

void AppendGlyphQuads(const Font& font, const TextLayout& layout, float fontSize, const UiNode& node, Vec2 origin,
                      Color colour, const UiRect* clip, UiDrawList& out) {
  const float pixelScale = node.pixelScale();
  // The negated comparisons refuse NaN as well as zero and negative values.
  if (!(pixelScale > 0.0f) || !(fontSize > 0.0f)) return;
  // With fontSize 60 and pixelScale 1 the request is 60, the atlas serves 68, and unitsPerPixel is
  // 60 / 68, about 0.88.
  const int pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * pixelScale)), 1, GlyphAtlas::kMaxPixelSize);
  // Node units per bitmap pixel: the layout is at `fontSize`, the bitmaps at the raster size
  // the atlas keeps for `pixelSize` (the size itself for small text, else a fixed step at or
  // above it, drawn scaled down).
  const float unitsPerPixel = fontSize / static_cast<float>(GlyphAtlas::RasterSize(pixelSize));
  const bool snap = node.toScreen[0][1] == 0.0f && node.toScreen[1][0] == 0.0f;
  GlyphAtlas& atlas = font.atlas();
  UiQuad quad;
  quad.colour = colour;
  quad.texture = &atlas.texture();
  for (const LaidGlyph& glyph : layout.glyphs()) {
    const GlyphAtlas::Entry entry = atlas.Get(glyph.codepoint, pixelSize);
    if (entry.size.x <= 0.0f) continue;
    const Vec2 pen = origin + glyph.pen;
    Vec2 shift(0.0f);
    if (snap) {
      const Vec2 screenPen = node.ToScreen(pen);
      // All four corners get this one shift, so the glyph moves without changing size: a pen at
      // 10.6 shifts by 0.4 to 11.
      shift = glm::floor(screenPen + Vec2(0.5f)) - screenPen;
    }
    const Vec2 topLeft = pen + Vec2(entry.offset.x, -entry.offset.y) * unitsPerPixel;
    const Vec2 bottomRight = topLeft + Vec2(entry.size.x, -entry.size.y) * unitsPerPixel;
    quad.position = {node.ToScreen(Vec2(topLeft.x, bottomRight.y)) + shift, node.ToScreen(topLeft) + shift,
                     node.ToScreen(Vec2(bottomRight.x, topLeft.y)) + shift, node.ToScreen(bottomRight) + shift};
    quad.uv = {Vec2(entry.uvTopLeft.x, entry.uvBottomRight.y), entry.uvTopLeft,
               Vec2(entry.uvBottomRight.x, entry.uvTopLeft.y), entry.uvBottomRight};
    out.Add(quad, clip);
  }
}

void PrepareGlyphSizes(const Font& font, const TextLayout& layout, float fromPixelSize, float toPixelSize) {
  if (!std::isfinite(fromPixelSize) || !std::isfinite(toPixelSize)) return;
  auto pixels = [](float size) {
    return static_cast<int>(std::lround(std::clamp(size, 1.0f, static_cast<float>(GlyphAtlas::kMaxPixelSize))));
  };
  const int last = GlyphAtlas::RasterSize(pixels(std::max(fromPixelSize, toPixelSize)));
  GlyphAtlas& atlas = font.atlas();
  // Asking for size + 1 climbs to the next raster size: 58 to 134 visits 68, 81, 96, 114 and 136.
  // The loop must stop at `last`, since at kMaxPixelSize the step yields the same size again.
  for (int size = GlyphAtlas::RasterSize(pixels(std::min(fromPixelSize, toPixelSize)));;
       size = GlyphAtlas::RasterSize(size + 1)) {
    for (const LaidGlyph& glyph : layout.glyphs()) atlas.Get(glyph.codepoint, size);
    if (size >= last) break;
  }
}

}  // namespace engine
