#pragma once
// An RGBA8 picture with its origin at the top-left (rows top to bottom), as PNG files store it.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  // Pixel at column x (from the left), row y (from the top); both must be inside.
  Pixel At(int x, int y) const;
  void Set(int x, int y, Pixel p);
  std::uint8_t* Data() { return pixels_.data(); }
  const std::uint8_t* Data() const { return pixels_.data(); }
  // Turns rows upside down (GL reads bottom-up).
  void FlipVertically();

  // Writes a PNG; false with `error` set ("path: reason") when it cannot.
  bool WritePng(const std::string& path, std::string* error) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
