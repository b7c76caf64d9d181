/*
 * Turns a UTF-8 string into positioned glyphs in stages that share the member buffers. Build
 * decodes into codepoints_, BreakLines cuts those into spans_ with measured widths, and Build then
 * drops lines that do not fit, aligns the rest and fills glyphs_ and lines_. Spans index
 * codepoints_ and lines index glyphs_, so the stages must run in that order. Measuring and placing
 * have to apply the same advances and kerning, or widths and pen positions would disagree.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr float kFitSlack = 1e-3f;  // rounding room when comparing extents

// Decodes UTF-8 into `out` (cleared first); malformed sequences become U+FFFD.
void DecodeUtf8(std::string_view text, std::u32string& out) {
  out.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    // char may be signed, so the byte is made unsigned before its high bits are tested.
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Checked before the continuation bytes are read, so the loop below stays inside the string.
    if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0) {
      out.push_back(kReplacement);  // cut short by the end of the string
      ++i;
      continue;
    }
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
      cp = (cp << 6) | (next & 0x3F);
    }
    // Only the lead byte is consumed, so the bytes after it are decoded afresh: E2 41 42 gives
    // U+FFFD, A, B.
    if (!valid) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
}

void EncodeUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

// Greedy breaking: a line grows until the next letter would pass maxWidth, then ends at the
// last space run seen on it (dropping that run) or, inside a single long word, before the letter.
void TextLayout::BreakLines(const Font& font, const TextStyle& style, float maxWidth) {
  spans_.clear();
  const bool wrap = style.horizontalOverflow == HorizontalOverflow::Wrap && maxWidth > 0.0f;
  const float size = style.fontSize;
  const int n = static_cast<int>(codepoints_.size());
  int lineStart = 0;
  // Each pass emits one line. With letters and spaces 10 wide and maxWidth 45, "ab cd ef" gives
  // "ab", "cd" and "ef", while "abcdef" gives "abcd" and "ef".
  for (;;) {
    float width = 0.0f;
    float widthNoTrail = 0.0f;
    int lastSpace = -1;
    float widthAtSpace = 0.0f;
    char32_t prev = 0;
    int j = lineStart;
    int nextStart = -1;
    for (; j < n; ++j) {
      const char32_t c = codepoints_[static_cast<std::size_t>(j)];
      if (c == U'\n') break;
      const float advance = font.Advance(c, size) + (prev ? font.Kerning(prev, c, size) : 0.0f);
      // A space never forces a break, so trailing spaces may hang past the edge. Requiring j >
      // lineStart puts at least one letter on every wrapped line; without it a letter wider than
      // maxWidth would loop forever.
      if (wrap && c != U' ' && j > lineStart && width + advance > maxWidth + kFitSlack) {
        if (lastSpace > lineStart) {
          spans_.push_back(Span{lineStart, lastSpace, widthAtSpace});
          nextStart = lastSpace;
          while (nextStart < n && codepoints_[static_cast<std::size_t>(nextStart)] == U' ') ++nextStart;
        } else {
          spans_.push_back(Span{lineStart, j, widthNoTrail});
          nextStart = j;
        }
        break;
      }
      // Records only the first space of a run, with the width before it, so a break there drops
      // the whole run. Spaces that open a line are not break points.
      if (c == U' ' && j > lineStart && codepoints_[static_cast<std::size_t>(j - 1)] != U' ') {
        lastSpace = j;
        widthAtSpace = widthNoTrail;
      }
      width += advance;
      if (c != U' ') widthNoTrail = width;
      prev = c;
    }
    if (nextStart >= 0) {
      lineStart = nextStart;
      continue;
    }
    // The span keeps its trailing spaces as glyphs, but its width leaves them out.
    spans_.push_back(Span{lineStart, j, widthNoTrail});
    // Reached once per '\n' and once at the end, so an empty string yields one empty line and a
    // final '\n' adds another.
    if (j >= n) return;
    lineStart = j + 1;  // past the '\n'
  }
}

void TextLayout::Build(const Font& font, std::string_view utf8, const TextStyle& style, Vec2 rectSize) {
  glyphs_.clear();
  lines_.clear();
  size_ = Vec2(0.0f);
  DecodeUtf8(utf8, codepoints_);
  BreakLines(font, style, rectSize.x);

  const float size = style.fontSize;
  const float lineHeight = font.LineHeight(size) * style.lineSpacing;
  const float ascent = font.Ascent(size);
  const float descent = font.Descent(size);
  int visible = static_cast<int>(spans_.size());
  // Drops lines from the bottom until the block fits. With ascent 10, descent -3, line height 15
  // and a rectangle 30 high, three lines need 43 and two need 28, so two stay. If not even one
  // fits, the layout stays empty with size zero.
  if (style.verticalOverflow == VerticalOverflow::Truncate)
    while (visible > 0 && static_cast<float>(visible - 1) * lineHeight + ascent - descent > rectSize.y + kFitSlack)
      --visible;
  if (visible == 0) return;
  const float blockHeight = ascent - descent + static_cast<float>(visible - 1) * lineHeight;

  // Relies on TextAnchor being declared row by row, three to a row: MiddleRight is 5, giving row 1
  // and column 2.
  const int row = static_cast<int>(style.alignment) / 3;
  const int column = static_cast<int>(style.alignment) % 3;
  // The y of the block's top edge, y being up. For a rectangle 100 high and a block of 40 it is
  // 100, 70 or 40 for upper, middle or lower.
  const float top = row == 0 ? rectSize.y : row == 1 ? (rectSize.y + blockHeight) * 0.5f : blockHeight;
  float widest = 0.0f;
  for (int k = 0; k < visible; ++k) {
    const Span& span = spans_[static_cast<std::size_t>(k)];
    TextLine line;
    line.firstGlyph = static_cast<int>(glyphs_.size());
    line.width = span.width;
    line.baseline = top - ascent - static_cast<float>(k) * lineHeight;
    // A line wider than the rectangle gets a negative left when centred or right-aligned, so it
    // spills over both sides or the left one.
    line.left = column == 0 ? 0.0f : column == 1 ? (rectSize.x - span.width) * 0.5f : rectSize.x - span.width;
    float x = line.left;
    char32_t prev = 0;
    for (int i = span.begin; i < span.end; ++i) {
      const char32_t c = codepoints_[static_cast<std::size_t>(i)];
      // Kerning starts afresh on each line, as it does in BreakLines.
      if (prev) x += font.Kerning(prev, c, size);
      glyphs_.push_back(LaidGlyph{c, Vec2(x, line.baseline)});
      x += font.Advance(c, size);
      prev = c;
    }
    line.glyphCount = static_cast<int>(glyphs_.size()) - line.firstGlyph;
    widest = std::max(widest, span.width);
    lines_.push_back(line);
  }
  size_ = Vec2(widest, blockHeight);
}

std::string TextLayout::LineText(int index) const {
  std::string out;
  // An index out of range gives an empty string.
  if (index < 0 || index >= static_cast<int>(lines_.size())) return out;
  const TextLine& line = lines_[static_cast<std::size_t>(index)];
  for (int i = 0; i < line.glyphCount; ++i)
    EncodeUtf8(glyphs_[static_cast<std::size_t>(line.firstGlyph + i)].codepoint, out);
  return out;
}

}  // namespace engine
