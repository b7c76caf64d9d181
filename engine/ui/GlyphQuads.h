#pragma once
// Turns laid-out text into glyph quads: each glyph rasterised at the pixel size it covers on
// screen (cached in the font's atlas), placed through a node's matrix, snapped to whole pixels
// when the node is not rotated. Shared by Text (canvas text) and ScreenText (labels in pixels).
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

}  // namespace engine
