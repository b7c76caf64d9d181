#pragma once
// TextLayout: places the glyphs of a UTF-8 string in a rectangle: lines broken at '\n' and,
// when wrapping, at spaces (a word wider than the rectangle breaks between letters), aligned
// horizontally and vertically, with kerning. Pure logic: no drawing, no scene.
//
// Coordinates are in the caller's units (canvas units for UI text) with the origin at the
// rectangle's bottom-left corner, y up. Trailing spaces of a wrapped line do not count towards
// its width. Invalid UTF-8 bytes read as U+FFFD. Rebuilding reuses the buffers.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {

class Font;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

enum class HorizontalOverflow {
  Wrap,      // lines break to fit the rectangle's width
  Overflow,  // lines run past the rectangle's sides
};

enum class VerticalOverflow {
  Truncate,  // lines that do not fit entirely below the top are left out
  Overflow,  // every line is kept, past the rectangle's bottom if need be
};

struct TextStyle {
  float fontSize = 14.0f;    // em size. [Limit: > 0]
  float lineSpacing = 1.0f;  // multiple of the font's line height
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct LaidGlyph {
  char32_t codepoint = 0;
  Vec2 pen{0.0f};  // the glyph's origin on the baseline
};

struct TextLine {
  int firstGlyph = 0;  // index into glyphs()
  int glyphCount = 0;
  float width = 0.0f;  // without trailing spaces
  float left = 0.0f;   // x of the line's first pen position
  float baseline = 0.0f;
};

class TextLayout {
 public:
  // Lays out `utf8` for a rectangle of `rectSize` (a width <= 0 never wraps).
  void Build(const Font& font, std::string_view utf8, const TextStyle& style, Vec2 rectSize);

  const std::vector<LaidGlyph>& glyphs() const { return glyphs_; }
  // The visible lines, top to bottom.
  const std::vector<TextLine>& lines() const { return lines_; }
  // Widest visible line by the height of the visible line block (ascent of the first line
  // to descent of the last); zero for no lines.
  Vec2 size() const { return size_; }
  // The text of visible line `index` as UTF-8 (for tests and tools; allocates).
  std::string LineText(int index) const;

 private:
  struct Span {
    int begin = 0, end = 0;  // [begin, end) in codepoints_
    float width = 0.0f;
  };
  void BreakLines(const Font& font, const TextStyle& style, float maxWidth);

  std::u32string codepoints_;
  std::vector<Span> spans_;
  std::vector<LaidGlyph> glyphs_;
  std::vector<TextLine> lines_;
  Vec2 size_{0.0f};
};

}  // namespace engine
