/*
 * Draws filled rectangles and blended text into an in-memory image that starts out white. Both
 * Fill and Text keep to the picture's bounds, so callers may pass coordinates outside it. Text
 * measures with TextWidth before drawing, and the two must step through advances and kerning alike
 * or centred and right-aligned labels would shift.
 */
#include "tools/reportcharts/ChartCanvas.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Font.h"

namespace reportcharts {

ChartCanvas::ChartCanvas(int width, int height) : image_(width, height), font_(engine::Font::Default()) {
  Fill(0, 0, width - 1, height - 1, Colour{255, 255, 255});
}

void ChartCanvas::Fill(int x0, int y0, int x1, int y1, Colour colour) {
  // Ordering and clipping in one step: on a picture 100 wide, x from 120 to 130 gives left 120 and
  // right 99, so the loop draws nothing.
  const int left = std::max(0, std::min(x0, x1)), right = std::min(Width() - 1, std::max(x0, x1));
  const int top = std::max(0, std::min(y0, y1)), bottom = std::min(Height() - 1, std::max(y0, y1));
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) image_.Set(x, y, engine::Pixel{colour.r, colour.g, colour.b, 255});
}

int ChartCanvas::TextWidth(const std::string& text, int size) const {
  if (!font_) return 0;
  float width = 0.0f;
  for (std::size_t i = 0; i < text.size(); ++i) {
    width += font_->Advance(static_cast<unsigned char>(text[i]), static_cast<float>(size));
    // Kerning belongs to a pair, so the last character adds none.
    if (i + 1 < text.size())
      width += font_->Kerning(static_cast<unsigned char>(text[i]), static_cast<unsigned char>(text[i + 1]),
                              static_cast<float>(size));
  }
  // Adding a half before the cast rounds to the nearest pixel.
  return static_cast<int>(width + 0.5f);
}

int ChartCanvas::Text(const std::string& text, int x, int y, int size, Colour colour, int align) {
  if (!font_) return 0;
  const int width = TextWidth(text, size);
  // `pen` stays fractional so that advances do not lose their fractions glyph by glyph; it is cut
  // to a whole pixel only when placing one.
  float pen = static_cast<float>(align == 1 ? x - width / 2 : align == 2 ? x - width : x);
  std::vector<std::uint8_t> coverage;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = static_cast<unsigned char>(text[i]);
    const engine::Font::GlyphBitmap glyph = font_->Rasterize(c, size, coverage);
    for (int gy = 0; gy < glyph.height; ++gy) {
      for (int gx = 0; gx < glyph.width; ++gx) {
        const int px = static_cast<int>(pen) + glyph.xOffset + gx, py = y + glyph.yOffset + gy;
        if (px < 0 || py < 0 || px >= Width() || py >= Height()) continue;
        // Coverage is stored row by row, `glyph.width` bytes to a row, and 0 to 255 becomes an
        // opacity of 0 to 1.
        const float a = coverage[static_cast<std::size_t>(gy * glyph.width + gx)] / 255.0f;
        if (a <= 0.0f) continue;
        const engine::Pixel under = image_.At(px, py);
        auto mix = [a](std::uint8_t from, unsigned char to) {
          // Moves each channel from the pixel below towards the text colour: black on white at
          // coverage 51 has a = 0.2, so 255 becomes 204.
          return static_cast<std::uint8_t>(from + (static_cast<float>(to) - from) * a + 0.5f);
        };
        image_.Set(px, py, engine::Pixel{mix(under.r, colour.r), mix(under.g, colour.g), mix(under.b, colour.b), 255});
      }
    }
    pen += font_->Advance(c, static_cast<float>(size));
    if (i + 1 < text.size())
      pen += font_->Kerning(c, static_cast<unsigned char>(text[i + 1]), static_cast<float>(size));
  }
  return width;
}

}  // namespace reportcharts
