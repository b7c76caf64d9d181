/*
 * Keeps an RGBA8 pixel buffer that is never empty, since the constructor and Reset both raise each
 * side to at least 1. Editing and change logging are separate: SetPixel and WriteCoverage only
 * write bytes, so a caller must follow with Touch or a renderer going by the version sees no
 * change. Reset logs its own change.
 */
#include "engine/ui/UiTexture.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
std::uint32_t g_nextTextureId = 1;
}

UiTexture::UiTexture(std::string name, int width, int height, std::uint32_t rgba)
    : id_(g_nextTextureId++), name_(std::move(name)), width_(std::max(width, 1)), height_(std::max(height, 1)) {
  const std::size_t bytes = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u;
  const std::uint8_t channels[4] = {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                                    static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
  // Four equal bytes allow a plain fill. 0xFF8000FF does not qualify, so it is laid out pixel by
  // pixel as 255, 128, 0, 255.
  if (channels[0] == channels[1] && channels[1] == channels[2] && channels[2] == channels[3]) {
    pixels_.assign(bytes, channels[0]);  // one byte value throughout (transparent, opaque white)
    return;
  }
  pixels_.resize(bytes);
  for (std::size_t i = 0; i < bytes; i += 4) std::memcpy(&pixels_[i], channels, 4);
}

void UiTexture::SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p =
      &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u];
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
}

void UiTexture::WriteCoverage(int x, int y, int w, int h, const std::uint8_t* coverage, int stride) {
  const PixelRect inside = PixelRect{x, y, w, h}.ClippedTo(width_, height_);
  for (int row = inside.y; row < inside.y + inside.height; ++row) {
    // Skips the source rows and columns cut off by clipping: with x = -2 and inside.x = 0, reading
    // starts 2 bytes into the row.
    const std::uint8_t* from = coverage + static_cast<std::ptrdiff_t>(row - y) * stride + (inside.x - x);
    std::uint8_t* to = &pixels_[(static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                                 static_cast<std::size_t>(inside.x)) *
                                4u];
    for (int col = 0; col < inside.width; ++col, to += 4) {
      to[0] = to[1] = to[2] = 255;
      to[3] = from[col];
    }
  }
}

void UiTexture::Reset(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  // The id is kept, but a pointer from MutablePixels may no longer hold, because the buffer can
  // move.
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0);
  changes_.ChangedAll();
}

const UiTexture& UiTexture::White() {
  static const UiTexture white("white", 1, 1, 0xFFFFFFFFu);
  return white;
}

}  // namespace engine
