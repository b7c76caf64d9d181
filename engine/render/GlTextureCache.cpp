/*
 * Brings the GPU copy of a texture up to date at the moment it is asked for. Get compares the
 * version stored beside the GL name with the texture's own and picks a whole upload, region
 * uploads or none. Both upload paths flip rows into the shared rows_ buffer and add to stats_. The
 * GL context must still be current in the destructor, which deletes the names.
 */
#include "engine/render/GlTextureCache.h"

#include <epoxy/gl.h>

#include <cstring>

namespace engine {

// PNG-style images are stored top row first; GL's texture origin is the bottom-left, so rows
// are uploaded in reverse to make v = 0 the bottom of the picture. A region of rows [y, y + h)
// from the top is rows [height - y - h, height - y) from the bottom, its last row first.

GlTextureCache::GlTextureCache() {
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
  for (auto& [id, entry] : textures_) glDeleteTextures(1, &entry.name);
  glDeleteTextures(1, &white_);
}

void GlTextureCache::UploadWhole(GLuint name, const Texture& texture) {
  const Image& image = texture.Pixels();
  glBindTexture(GL_TEXTURE_2D, name);
  const GLint filter = texture.Smooth() ? GL_LINEAR : GL_NEAREST;
  // Only level 0 is uploaded, while GL's default minifying filter reads mipmaps; without this a
  // picture larger than 1×1 would be an incomplete texture.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  ++stats_.wholeUploads;
  if (image.Empty()) {
    // An image without pixels still gets storage, one transparent texel, so the name can be
    // sampled. It counts as a whole upload but adds no bytes.
    const std::uint8_t clear[4] = {0, 0, 0, 0};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
    return;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(image.Width()) * 4u;
  rows_.resize(rowBytes * static_cast<std::size_t>(image.Height()));
  for (int row = 0; row < image.Height(); ++row)
    std::memcpy(rows_.data() + static_cast<std::size_t>(row) * rowBytes,
                image.Data() + static_cast<std::size_t>(image.Height() - 1 - row) * rowBytes, rowBytes);
  // Unpack alignment is context state. The rows here are packed, and an alignment of 8 left by
  // other code would make GL expect padding after rows of odd width.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rows_.data());
  stats_.bytesUploaded += rows_.size();
}

void GlTextureCache::UploadRegion(GLuint name, const Texture& texture, const PixelRect& region) {
  const Image& image = texture.Pixels();
  const PixelRect inside = region.ClippedTo(image.Width(), image.Height());
  if (inside.empty()) return;
  const std::size_t imageRow = static_cast<std::size_t>(image.Width()) * 4u;
  const std::size_t regionRow = static_cast<std::size_t>(inside.width) * 4u;
  rows_.resize(regionRow * static_cast<std::size_t>(inside.height));
  for (int row = 0; row < inside.height; ++row) {
    // In an image 10 rows high, a region with y = 2 and height 3 copies rows 4, 3, 2, and the GL
    // offset below is 10 - 2 - 3 = 5.
    const int fromTop = inside.y + inside.height - 1 - row;
    std::memcpy(rows_.data() + static_cast<std::size_t>(row) * regionRow,
                image.Data() + static_cast<std::size_t>(fromTop) * imageRow + static_cast<std::size_t>(inside.x) * 4u,
                regionRow);
  }
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, inside.x, image.Height() - inside.y - inside.height, inside.width, inside.height,
                  GL_RGBA, GL_UNSIGNED_BYTE, rows_.data());
  ++stats_.regionUploads;
  stats_.bytesUploaded += rows_.size();
}

std::uint32_t GlTextureCache::Get(const Texture* texture) {
  if (texture == nullptr) return white_;
  auto it = textures_.find(texture->Id());
  if (it == textures_.end()) {
    Entry entry;
    glGenTextures(1, &entry.name);
    UploadWhole(entry.name, *texture);
    entry.version = texture->Version();
    it = textures_.emplace(texture->Id(), entry).first;
  } else if (it->second.version != texture->Version()) {
    const GLuint name = it->second.name;
    const bool caughtUp = texture->VisitChangesSince(
        it->second.version, [&](const PixelRect& region) { UploadRegion(name, *texture, region); });
    // Regions alone did not bring the copy up to date, so the whole picture goes up. The version
    // is stored after either path; otherwise the next Get would send the same changes again.
    if (!caughtUp) UploadWhole(name, *texture);
    it->second.version = texture->Version();
  }
  return it->second.name;
}

void GlTextureCache::Release(std::uint32_t textureId) {
  auto it = textures_.find(textureId);
  if (it == textures_.end()) return;
  glDeleteTextures(1, &it->second.name);
  textures_.erase(it);
}

}  // namespace engine
