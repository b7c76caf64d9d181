#pragma once
// Text: a string drawn in its rectangle with a font (the system font unless one is set), a
// size in canvas units, a colour, an alignment and wrapping (see TextLayout.h). Glyphs come
// from the font's atlas at the raster size it keeps for the size they cover on screen (see
// GlyphAtlas::RasterSize), so scaling text rasterises nothing new once its sizes have been
// seen. The layout is redone only when the string, the style or the rectangle's size changes.
#include <string>
#include <string_view>

#include "engine/core/Settings.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class TypeRegistry;

class Text : public Graphic {
 public:
  Text() = default;
  Text(const Text& other);
  static void Register(TypeRegistry& registry);

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  // The font in use: the one set, else the system font (null when there is none).
  const Font* font() const;
  void SetFont(Asset<Font> font);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  void SetHorizontalOverflow(HorizontalOverflow overflow);
  void SetVerticalOverflow(VerticalOverflow overflow);
  void SetLineSpacing(float spacing);
  TextStyle style() const;

  // The layout for the current rectangle (laid out now if anything changed); empty without a font.
  const TextLayout& layout() const;
  // Size of the text laid out on one line per '\n' (no wrapping, nothing truncated).
  Vec2 preferredSize() const;

  // At the text's next drawing, its glyphs are also rasterised at every raster size it would be
  // drawn at were its own local scale anywhere in [lowest, highest] (its parents and canvas as
  // they are then), so animating its scale within that range later rasterises nothing.
  void PrepareScales(float lowest, float highest);

  void AppendQuads(const UiNode& node, const UiRect* clip, UiDrawList& out) override;

 private:
  const TextLayout& LayoutFor(Vec2 rectSize) const;

  std::string text_;
  Asset<Font> font_;
  float fontSize_ = 14.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow_ = VerticalOverflow::Truncate;
  float lineSpacing_ = 1.0f;
  mutable TextLayout layout_;
  mutable TextStyle laidOutStyle_;
  mutable Vec2 laidOutSize_{-1.0f};
  mutable bool dirty_ = true;
  bool preparePending_ = false;  // PrepareScales asked, not yet done
  float prepareLowest_ = 1.0f;
  float prepareHighest_ = 1.0f;
};

}  // namespace engine
