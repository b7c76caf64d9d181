#pragma once
// Turns laid-out text into glyph quads: each glyph taken from the font's atlas at the raster
// size it keeps for the pixel size the text covers on screen (GlyphAtlas::RasterSize), scaled to
// that size, placed through a node's matrix, its pen snapped to whole pixels when the node is
// not rotated. Shared by Text (canvas text) and ScreenText (labels in pixels).
#include "engine/core/Settings.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiNode.h"

namespace engine {

class Font;
class TextLayout;

// Appends the glyphs of `layout` (laid out at em size `fontSize`, pens relative to `origin` in
// `node`'s space) in `colour`, cut to `clip` (null: none).
void AppendGlyphQuads(const Font& font, const TextLayout& layout, float fontSize, const UiNode& node, Vec2 origin,
                      Color colour, const UiRect* clip, UiDrawList& out);

// Rasterises the glyphs of `layout` at every raster size the atlas keeps for pixel em sizes
// from `fromPixelSize` to `toPixelSize` (in either order; clamped to 1..kMaxPixelSize), so text
// drawn anywhere in that range later finds its glyphs made.
void PrepareGlyphSizes(const Font& font, const TextLayout& layout, float fromPixelSize, float toPixelSize);

}  // namespace engine
