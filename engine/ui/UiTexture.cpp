/*
 * Keeps a picture as a plain byte array with a version number that tells renderers when their copy
 * is stale. Pixel writes leave the version alone, so a batch of them needs one Touch at the end,
 * while Reset raises it itself.
 */
#include "engine/ui/UiTexture.h"

#include <algorithm>

namespace engine {
namespace {
std::uint32_t g_nextTextureId = 1;
}

UiTexture::UiTexture(std::string name, int width, int height, std::uint32_t rgba)
    : id_(g_nextTextureId++), name_(std::move(name)), width_(std::max(width, 1)), height_(std::max(height, 1)) {
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u);
  // Shifting makes the byte order independent of the platform: 0xFF8000C0 gives FF, 80, 00, C0.
  const std::uint8_t channels[4] = {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                                    static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
  for (std::size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = channels[i % 4];
}

void UiTexture::SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // In a texture 4 wide, pixel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u];
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
}

void UiTexture::WriteCoverage(int x, int y, int w, int h, const std::uint8_t* coverage, int stride) {
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col)
      SetPixel(x + col, y + row, 255, 255, 255, coverage[row * stride + col]);
}

void UiTexture::Reset(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  // assign overwrites every byte; resize would keep old pixels.
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0);
  ++version_;
}

const UiTexture& UiTexture::White() {
  static const UiTexture white("white", 1, 1, 0xFFFFFFFFu);
  return white;
}

}  // namespace engine
