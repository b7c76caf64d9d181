/*
 * Hands out texture ids from one atomic counter starting at 1; replacing the pixels keeps the id
 * and raises the version.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint32_t> nextTextureId{1};
}

// Relaxed order is enough, since only the uniqueness of the number matters.
Texture::Texture(std::string name, Image image, bool smooth)
    : id_(nextTextureId.fetch_add(1, std::memory_order_relaxed)), name_(std::move(name)),
      image_(std::move(image)), smooth_(smooth) {}

void Texture::SetPixels(Image image) {
  image_ = std::move(image);
  ++version_;
}

}  // namespace engine
