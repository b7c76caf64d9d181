/*
 * Gives tests a small reference renderer whose only state is the Picture being drawn into. Quads
 * are taken in list order, so later ones blend over earlier ones, and a second call draws on top
 * of what is already there. Each triangle tests pixel centres with edge functions, turns the same
 * values into weights for the texture coordinates, and blends the sampled, tinted texel into the
 * picture. Rows count upwards from the bottom throughout, and are flipped only when exported as
 * bytes.
 */
#pragma once
// Draws a UiDrawList into a picture on the CPU: each quad as triangles (0, 1, 2) and (0, 2, 3),
// nearest-texel sampling, source-over blending (replacement for opaque quads). Lets tests check
// the UI's pixels without a GPU.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/UiDrawList.h"

namespace engine::testing {

// The pixel accessors do no range check, so callers must clip coordinates to the picture first, as
// the triangle code does.
class Picture {
 public:
  Picture(int width, int height, Color clear = Color{0.0f, 0.0f, 0.0f, 1.0f})
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), clear) {}
  int width() const { return width_; }
  int height() const { return height_; }
  // Pixel at column x, row y counted from the bottom (the UI's pixel frame).
  Color At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
  Color& At(int x, int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
  // Top-down RGBA8 rows for writing image files.
  std::vector<unsigned char> Rgba8() const {
    std::vector<unsigned char> out(static_cast<std::size_t>(width_ * height_ * 4));
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        // Flips the rows: in a picture 600 high, output row 0 reads row 599.
        const Color c = At(x, height_ - 1 - y);
        unsigned char* p = &out[static_cast<std::size_t>((y * width_ + x) * 4)];
        // The clamp keeps the conversion to a byte in range, and adding 0.5 rounds to nearest: 0.5
        // becomes 128.
        p[0] = static_cast<unsigned char>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
        p[1] = static_cast<unsigned char>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
        p[2] = static_cast<unsigned char>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
        p[3] = 255;
      }
    return out;
  }

 private:
  int width_, height_;
  std::vector<Color> pixels_;
};

namespace detail {
// Twice the signed area of the triangle a, b, p: positive when p lies left of the line from a to
// b, zero when it is on it.
inline float Edge(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

inline Color Sample(const UiTexture& t, Vec2 uv) {
  // A coordinate of exactly 1 would land one past the last texel, so the index is clamped to the
  // edge.
  const int x = std::clamp(static_cast<int>(std::floor(uv.x * t.width())), 0, t.width() - 1);
  const int y = std::clamp(static_cast<int>(std::floor(uv.y * t.height())), 0, t.height() - 1);
  const unsigned char* p = &t.pixels()[static_cast<std::size_t>((y * t.width() + x) * 4)];
  return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

inline void Triangle(Picture& picture, const UiQuad& q, int i0, int i1, int i2) {
  const Vec2 a = q.position[static_cast<std::size_t>(i0)], b = q.position[static_cast<std::size_t>(i1)],
             c = q.position[static_cast<std::size_t>(i2)];
  const float area = Edge(a, b, c);
  // A collapsed triangle covers nothing, and its area is the divisor below.
  if (std::abs(area) < 1e-6f) return;
  const UiRect bounds{glm::min(glm::min(a, b), c), glm::max(glm::max(a, b), c)};
  // Clipping the bounds to the picture keeps writes inside it; for a triangle wholly outside, the
  // loops run zero times.
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.min.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(bounds.min.y)));
  const int x1 = std::min(picture.width() - 1, static_cast<int>(std::ceil(bounds.max.x)));
  const int y1 = std::min(picture.height() - 1, static_cast<int>(std::ceil(bounds.max.y)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // Dividing by the signed area makes the weights of inside points positive for either
      // winding, so mirrored quads are drawn too.
      const float w0 = Edge(b, c, p) / area, w1 = Edge(c, a, p) / area, w2 = Edge(a, b, p) / area;
      if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
      const Vec2 uv = q.uv[static_cast<std::size_t>(i0)] * w0 + q.uv[static_cast<std::size_t>(i1)] * w1 +
                      q.uv[static_cast<std::size_t>(i2)] * w2;
      const Color texel = Sample(*q.texture, uv);
      const Color src{texel.r * q.colour.r, texel.g * q.colour.g, texel.b * q.colour.b, texel.a * q.colour.a};
      Color& dst = picture.At(x, y);
      const float alpha = q.blend == UiBlend::Opaque ? 1.0f : src.a;
      dst = Color{src.r * alpha + dst.r * (1.0f - alpha), src.g * alpha + dst.g * (1.0f - alpha),
                  src.b * alpha + dst.b * (1.0f - alpha), 1.0f};
    }
}
}  // namespace detail

inline void Rasterize(const UiDrawList& list, Picture& picture) {
  for (const UiQuad& q : list.quads()) {
    detail::Triangle(picture, q, 0, 1, 2);
    detail::Triangle(picture, q, 0, 2, 3);
  }
}

}  // namespace engine::testing
