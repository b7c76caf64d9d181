#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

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
  if (text == text_) return;
  text_.assign(text);
  dirty_ = true;
}

const Font* Text::font() const {
  if (font_) return font_.get();
  return Font::Default().get();  // cached for the process by Font::Default
}

void Text::SetFont(Asset<Font> font) {
  font_ = std::move(font);
  dirty_ = true;
}

void Text::SetFontSize(float size) { fontSize_ = std::max(size, 0.01f); }
void Text::SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
void Text::SetHorizontalOverflow(HorizontalOverflow overflow) { horizontalOverflow_ = overflow; }
void Text::SetVerticalOverflow(VerticalOverflow overflow) { verticalOverflow_ = overflow; }
void Text::SetLineSpacing(float spacing) { lineSpacing_ = spacing; }

TextStyle Text::style() const {
  return TextStyle{std::max(fontSize_, 0.01f), lineSpacing_, alignment_, horizontalOverflow_, verticalOverflow_};
}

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

void Text::AppendQuads(const UiNode& node, const UiRect* clip, UiDrawList& out) {
  const Font* f = font();
  if (!f || text_.empty()) return;
  const TextLayout& laid = LayoutFor(node.rect.size());
  const float pixelScale = node.pixelScale();
  if (!(pixelScale > 0.0f)) return;
  const float size = style().fontSize;
  const int pixelSize = std::clamp(static_cast<int>(std::lround(size * pixelScale)), 1, GlyphAtlas::kMaxPixelSize);
  // Local units per bitmap pixel: the layout is at `size`, the bitmaps at `pixelSize`.
  const float unitsPerPixel = size / static_cast<float>(pixelSize);
  // Unrotated text snaps each glyph to whole pixels so it stays crisp.
  const bool snap = node.toScreen[0][1] == 0.0f && node.toScreen[1][0] == 0.0f;
  GlyphAtlas& atlas = f->atlas();
  UiQuad quad;
  quad.colour = drawColor();
  quad.texture = &atlas.texture();
  for (const LaidGlyph& glyph : laid.glyphs()) {
    const GlyphAtlas::Entry& entry = atlas.Get(glyph.codepoint, pixelSize);
    if (entry.size.x <= 0.0f) continue;
    const Vec2 pen = node.rect.min + glyph.pen;
    Vec2 shift(0.0f);
    if (snap) {
      const Vec2 screenPen = node.ToScreen(pen);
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

}  // namespace engine
