/*
 * Holds a picture on the CPU together with a log of what changed in it. Both ways of writing
 * pixels finish by recording the change, which is how a copy made at an older version learns what
 * to fetch.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <cstring>

namespace engine {
namespace {
// Relaxed order is enough because only the uniqueness of the number matters, not its order against
// other memory.
std::atomic<std::uint32_t> nextTextureId{1};
}

Texture::Texture(std::string name, Image image, bool smooth)
    : id_(nextTextureId.fetch_add(1, std::memory_order_relaxed)),
      name_(std::move(name)),
      image_(std::move(image)),
      smooth_(smooth) {}

void Texture::SetPixels(Image image) {
  image_ = std::move(image);
  changes_.ChangedAll();
}

// Nothing is copied or logged when the region lies wholly outside the picture.
void Texture::WriteRegion(const PixelRect& region, const std::uint8_t* rgba, int rowBytes) {
  const PixelRect inside = region.ClippedTo(image_.Width(), image_.Height());
  if (inside.empty()) return;
  // Skips the source pixels that were clipped off: a region at (-2, -1) starts one row and 8 bytes
  // into `rgba`.
  const std::uint8_t* first = rgba + static_cast<std::ptrdiff_t>(inside.y - region.y) * rowBytes +
                              static_cast<std::ptrdiff_t>(inside.x - region.x) * 4;
  const std::size_t stride = static_cast<std::size_t>(image_.Width()) * 4u;
  for (int row = 0; row < inside.height; ++row) {
    std::memcpy(
        image_.Data() + static_cast<std::size_t>(inside.y + row) * stride + static_cast<std::size_t>(inside.x) * 4u,
        first + static_cast<std::ptrdiff_t>(row) * rowBytes, static_cast<std::size_t>(inside.width) * 4u);
  }
  changes_.Changed(inside);
}

}  // namespace engine
