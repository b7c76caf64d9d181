/*
 * Keeps pixels as one packed block, four bytes each, with no padding between rows. At, Set and
 * FlipVertically work out offsets from that layout, and WritePng hands the same stride to
 * stb_image_write, whose output goes into a file stream.
 */
#include "engine/render/Image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {

Image::Image(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

Pixel Image::At(int x, int y) const {
  // In an image 10 wide, x = 3 and y = 2 give (2 * 10 + 3) * 4 = byte 92.
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  return Pixel{pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Image::Set(int x, int y, Pixel p) {
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  pixels_[i] = p.r;
  pixels_[i + 1] = p.g;
  pixels_[i + 2] = p.b;
  pixels_[i + 3] = p.a;
}

void Image::FlipVertically() {
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  // Stops halfway, as going on would swap the rows back: with height 5, rows 0 and 4, then 1 and
  // 3, trade places and row 2 stays.
  for (int y = 0; y < height_ / 2; ++y) {
    std::swap_ranges(pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row),
                     pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * row),
                     pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height_ - 1 - y) * row));
  }
}

namespace {
void AppendToStream(void* context, void* data, int size) {
  static_cast<std::ofstream*>(context)->write(static_cast<const char*>(data), size);
}
}  // namespace

bool Image::WritePng(const std::string& path, std::string* error) const {
  if (Empty()) {
    if (error) *error = path + ": the image is empty";
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    if (error) *error = path + ": cannot open for writing (" + std::strerror(errno) + ")";
    return false;
  }
  const int ok = stbi_write_png_to_func(AppendToStream, &out, width_, height_, 4, pixels_.data(), width_ * 4);
  // Closing flushes buffered bytes, so a late write failure, such as a full disk, shows in the
  // stream state tested next.
  out.close();
  if (!ok || !out) {
    if (error) *error = path + ": writing the PNG failed";
    return false;
  }
  return true;
}

}  // namespace engine
