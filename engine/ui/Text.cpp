/*
 * Holds a string with its font and style, keeps a cached layout of it, and turns that layout into
 * glyph quads for the draw list. Setters only store values. LayoutFor decides when drawing or
 * layout() asks whether the cache still fits, using a dirty flag for the string and font and a
 * comparison for the style and rectangle size. The cached members are mutable, so const readers
 * can refresh them. AppendQuads also carries out a request left by PrepareScales.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/GlyphQuads.h"

namespace engine {

// The cached layout and any pending PrepareScales request are left at their defaults, so the copy
// starts dirty and builds its own layout on first use.
Text::Text(const Text& other)
    : Graphic(other),
      text_(other.text_),
      font_(other.font_),
      fontSize_(other.fontSize_),
      alignment_(other.alignment_),
      horizontalOverflow_(other.horizontalOverflow_),
      verticalOverflow_(other.verticalOverflow_),
      lineSpacing_(other.lineSpacing_) {}

void Text::Register(TypeRegistry& registry) {
  registry.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                           {"UpperCenter", TextAnchor::UpperCenter},
                                           {"UpperRight", TextAnchor::UpperRight},
                                           {"MiddleLeft", TextAnchor::MiddleLeft},
                                           {"MiddleCenter", TextAnchor::MiddleCenter},
                                           {"MiddleRight", TextAnchor::MiddleRight},
                                           {"LowerLeft", TextAnchor::LowerLeft},
                                           {"LowerCenter", TextAnchor::LowerCenter},
                                           {"LowerRight", TextAnchor::LowerRight}});
  registry.Enum<HorizontalOverflow>("HorizontalOverflow",
                                    {{"Wrap", HorizontalOverflow::Wrap}, {"Overflow", HorizontalOverflow::Overflow}});
  registry.Enum<VerticalOverflow>("VerticalOverflow",
                                  {{"Truncate", VerticalOverflow::Truncate}, {"Overflow", VerticalOverflow::Overflow}});
  registry.Component<Text, Graphic>("Text")
      .Field("text", &Text::text_)
      .Field("font", &Text::font_)
      .Field("fontSize", &Text::fontSize_)
      .Field("alignment", &Text::alignment_)
      .Field("horizontalOverflow", &Text::horizontalOverflow_)
      .Field("verticalOverflow", &Text::verticalOverflow_)
      .Field("lineSpacing", &Text::lineSpacing_);
}

void Text::SetText(std::string_view text) {
  // An equal string leaves the layout valid, so setting the same text every frame costs only a
  // comparison.
  if (text == text_) return;
  text_.assign(text);
  dirty_ = true;
}

const Font* Text::font() const {
  if (font_) return font_.get();
  return Font::Default().get();  // cached for the process by Font::Default
}

// The font is not part of TextStyle, so the comparison in LayoutFor cannot notice a new one; the
// dirty flag has to be set here.
void Text::SetFont(Asset<Font> font) {
  font_ = std::move(font);
  dirty_ = true;
}

// This and the setters below need no dirty flag: LayoutFor compares the whole style with the one
// last laid out.
void Text::SetFontSize(float size) { fontSize_ = std::max(size, 0.01f); }
void Text::SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
void Text::SetHorizontalOverflow(HorizontalOverflow overflow) { horizontalOverflow_ = overflow; }
void Text::SetVerticalOverflow(VerticalOverflow overflow) { verticalOverflow_ = overflow; }
void Text::SetLineSpacing(float spacing) { lineSpacing_ = spacing; }

// Clamps the size again because fontSize_ is also registered as a field, bound to the member and
// not to SetFontSize. TextStyle requires a size above zero.
TextStyle Text::style() const {
  return TextStyle{std::max(fontSize_, 0.01f), lineSpacing_, alignment_, horizontalOverflow_, verticalOverflow_};
}

// The returned reference is to the shared cache, so a later call with another size or style
// changes its contents.
const TextLayout& Text::LayoutFor(Vec2 rectSize) const {
  const TextStyle current = style();
  if (!dirty_ && rectSize == laidOutSize_ && current == laidOutStyle_) return layout_;
  if (const Font* f = font()) layout_.Build(*f, text_, current, rectSize);
  laidOutSize_ = rectSize;
  laidOutStyle_ = current;
  dirty_ = false;
  return layout_;
}

const TextLayout& Text::layout() const { return LayoutFor(UiNode::Of(gameObject()).rect.size()); }

// Measures in a local layout so the cached one, built for the real rectangle, stays intact. An
// empty string still measures one line high, with zero width.
Vec2 Text::preferredSize() const {
  const Font* f = font();
  if (!f) return Vec2(0.0f);
  TextStyle unbounded = style();
  unbounded.horizontalOverflow = HorizontalOverflow::Overflow;
  unbounded.verticalOverflow = VerticalOverflow::Overflow;
  TextLayout measure;
  measure.Build(*f, text_, unbounded, Vec2(0.0f));
  return measure.size();
}

// Only records the range, since the node's pixel scale is known at drawing; a second call before
// then replaces the first range.
void Text::PrepareScales(float lowest, float highest) {
  preparePending_ = true;
  prepareLowest_ = lowest;
  prepareHighest_ = highest;
}

void Text::AppendQuads(const UiNode& node, const UiRect* clip, UiDrawList& out) {
  const Font* f = font();
  if (!f || text_.empty()) return;
  const TextLayout& laid = LayoutFor(node.rect.size());
  if (preparePending_) {
    // The node's pixels per unit without this text's own scale: what each scale of the range
    // would multiply (the pixel scale is the square root of the area scale, so is this).
    preparePending_ = false;
    const Vec3 scale = transform().localScale();
    const float own = std::sqrt(std::abs(scale.x * scale.y));
    if (own > 0.0f) {
      // With font size 20, a pixel scale of 3 and an own scale of 1.5, this is 40 pixels per unit
      // of scale, so a range of 1 to 2 prepares sizes from 40 to 80.
      const float perScale = style().fontSize * node.pixelScale() / own;
      PrepareGlyphSizes(*f, laid, perScale * prepareLowest_, perScale * prepareHighest_);
    }
  }
  AppendGlyphQuads(*f, laid, style().fontSize, node, node.rect.min, drawColor(), clip, out);
}

}  // namespace engine
