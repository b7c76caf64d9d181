#pragma once
// The reference picture of text for comparing what the atlas draws: every glyph rasterised at
// exactly the pixel size it covers and placed at its pen rounded to whole pixels, which is how
// text was drawn before glyph sizes were shared on a ladder. Also the measures the comparison
// uses: coverage sums, ink bounds and the mean difference of two coverage pictures.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

namespace engine::testing {

// White-on-black coverage (0..1) of a picture, rows from the bottom.
struct Coverage {
  int width = 0;
  int height = 0;
  std::vector<float> values;
  Coverage(int w, int h) : width(w), height(h), values(static_cast<std::size_t>(w * h), 0.0f) {}
  float At(int x, int y) const { return values[static_cast<std::size_t>(y * width + x)]; }
  float& At(int x, int y) { return values[static_cast<std::size_t>(y * width + x)]; }
  float Sum() const {
    float sum = 0.0f;
    for (float v : values) sum += v;
    return sum;
  }
  // Columns and rows (inclusive) holding coverage above one half; min > max when there is none.
  struct Box {
    int minX, minY, maxX, maxY;
  };
  Box Ink() const {
    Box box{width, height, -1, -1};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (At(x, y) > 0.5f)
          box = Box{std::min(box.minX, x), std::min(box.minY, y), std::max(box.maxX, x), std::max(box.maxY, y)};
    return box;
  }
};

// Mean absolute difference of two pictures of one size over the pixels either covers.
inline float MeanDifference(const Coverage& a, const Coverage& b) {
  float sum = 0.0f;
  int count = 0;
  for (std::size_t i = 0; i < a.values.size(); ++i) {
    if (a.values[i] <= 0.0f && b.values[i] <= 0.0f) continue;
    sum += std::abs(a.values[i] - b.values[i]);
    ++count;
  }
  return count ? sum / static_cast<float>(count) : 0.0f;
}

// Draws `layout` (laid out at em size `pixels`) with its pens offset by `origin`, in pixels with
// y up, each glyph at exactly `pixels` with source-over blending of white.
inline void DrawExact(const Font& font, const TextLayout& layout, int pixels, Vec2 origin, Coverage& out) {
  std::vector<std::uint8_t> bitmap;
  for (const LaidGlyph& glyph : layout.glyphs()) {
    const Font::GlyphBitmap g = font.Rasterize(glyph.codepoint, pixels, bitmap);
    const Vec2 pen = glm::floor(origin + glyph.pen + Vec2(0.5f));
    const int left = static_cast<int>(pen.x) + g.xOffset;
    const int top = static_cast<int>(pen.y) - g.yOffset;  // the row just above the bitmap's first
    for (int row = 0; row < g.height; ++row)
      for (int col = 0; col < g.width; ++col) {
        const int x = left + col, y = top - row - 1;
        if (x < 0 || y < 0 || x >= out.width || y >= out.height) continue;
        const float alpha = bitmap[static_cast<std::size_t>(row * g.width + col)] / 255.0f;
        out.At(x, y) = alpha + out.At(x, y) * (1.0f - alpha);
      }
  }
}

}  // namespace engine::testing
