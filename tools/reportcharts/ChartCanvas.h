#pragma once
// ChartCanvas: a white picture to draw bar charts on: filled rectangles, lines and text in the
// system font (the UI's), written as a PNG.
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {
class Font;
}

namespace reportcharts {

struct Colour {
  unsigned char r, g, b;
};

class ChartCanvas {
 public:
  ChartCanvas(int width, int height);
  int Width() const { return image_.Width(); }
  int Height() const { return image_.Height(); }
  // Whether text can be drawn (a system font was found).
  bool HasFont() const { return static_cast<bool>(font_); }

  // The rectangle from (x0, y0) to (x1, y1), corners in any order, clipped to the picture.
  void Fill(int x0, int y0, int x1, int y1, Colour colour);
  void HorizontalLine(int x0, int x1, int y, Colour colour) { Fill(x0, y, x1, y, colour); }
  void VerticalLine(int x, int y0, int y1, Colour colour) { Fill(x, y0, x, y1, colour); }
  // `text` with its baseline at y, starting at x (align 0), centred on x (1) or ending at x (2),
  // at `size` pixels; returns its width. Nothing without a font.
  int Text(const std::string& text, int x, int y, int size, Colour colour, int align = 0);
  int TextWidth(const std::string& text, int size) const;

  // False with `error` set when the PNG cannot be written.
  bool Write(const std::string& path, std::string* error) const { return image_.WritePng(path, error); }

 private:
  engine::Image image_;
  std::shared_ptr<engine::Font> font_;
};

}  // namespace reportcharts
