#pragma once
// Font: a TrueType font (through stb_truetype) with its glyph atlas. Sizes are em sizes in the
// caller's units (canvas units for layout, pixels for rasterising); metrics scale linearly.
// Held as Asset<Font> (shared); the font's bytes stay in memory for its life. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GlyphAtlas;
class Font;

struct FontLoadResult {
  std::shared_ptr<Font> font;  // null on failure
  std::string error;           // "path: reason" on failure
};

class Font {
 public:
  // A font file larger than this is refused (the largest system fonts are a few tens of MiB).
  static constexpr std::uint64_t kMaxFileBytes = 64ull << 20;

  // Reads a .ttf file (a regular file of at most kMaxFileBytes). Fails with a reason for a
  // missing, unreadable, oversized or malformed file, or one that is not a regular file.
  static FontLoadResult Load(const std::string& path);
  // A font from its file's bytes; `name` names it in errors and logs.
  static FontLoadResult FromBytes(std::vector<std::uint8_t> bytes, std::string name);
  // The UI's system font (see FontLocator.h), loaded once per process; null when none is
  // found (logged once).
  static const std::shared_ptr<Font>& Default();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  // Distance from the baseline up to the top of the tallest glyphs (> 0) at em size `size`.
  float Ascent(float size) const;
  // Distance from the baseline down to the bottom of the lowest glyphs (< 0).
  float Descent(float size) const;
  // Baseline-to-baseline distance of single-spaced lines: ascent - descent + line gap.
  float LineHeight(float size) const;
  // Horizontal pen advance of `codepoint`; a codepoint the font lacks advances as its
  // missing-glyph box.
  float Advance(char32_t codepoint, float size) const;
  // Pen adjustment between `left` and `right` when they follow each other (usually <= 0).
  float Kerning(char32_t left, char32_t right, float size) const;
  bool HasGlyph(char32_t codepoint) const;

  // A glyph's coverage bitmap at an integer pixel em size: `width` x `height` bytes in
  // `pixels`; (xOffset, yOffset) is its top-left corner relative to the pen on the baseline,
  // y growing downwards. Empty glyphs (spaces) give a 0 x 0 bitmap.
  struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
  };
  GlyphBitmap Rasterize(char32_t codepoint, int pixelSize, std::vector<std::uint8_t>& pixels) const;

  // The cache of rasterised glyphs of this font.
  GlyphAtlas& atlas() const { return *atlas_; }

 private:
  struct Impl;
  Font(std::unique_ptr<Impl> impl, std::string name);

  std::unique_ptr<Impl> impl_;
  std::string name_;
  std::unique_ptr<GlyphAtlas> atlas_;
};

}  // namespace engine
