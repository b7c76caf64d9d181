/*
 * Maps texture ids to GL texture names so that drawing code can ask for a name without knowing
 * whether the pixels are already on the GPU. Get creates a name on the first request for an id
 * and, when the recorded version differs, refills that same name through Upload. An entry lives
 * until Release drops it or the destructor deletes what remains.
 */
#include "engine/render/GlTextureCache.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine {
namespace {

// PNG-style images are stored top row first; GL's texture origin is the bottom-left, so the
// rows are uploaded in reverse to make v = 0 the bottom of the picture.
void Upload(GLuint name, const Texture& texture) {
  const Image& image = texture.Pixels();
  glBindTexture(GL_TEXTURE_2D, name);
  const GLint filter = texture.Smooth() ? GL_LINEAR : GL_NEAREST;
  // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so without a
  // plain filter here the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (image.Empty()) {
    // An empty picture still gets storage, one transparent texel, so its name is usable like the
    // others.
    const std::uint8_t clear[4] = {0, 0, 0, 0};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
    return;
  }
  // FlipVertically works in place, so a copy is flipped and the texture's own pixels stay top row
  // first.
  Image flipped = image;
  flipped.FlipVertically();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.Data());
}

}  // namespace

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

std::uint32_t GlTextureCache::Get(const Texture* texture) {
  if (texture == nullptr) return white_;
  auto it = textures_.find(texture->Id());
  if (it == textures_.end()) {
    Entry entry;
    glGenTextures(1, &entry.name);
    Upload(entry.name, *texture);
    entry.version = texture->Version();
    it = textures_.emplace(texture->Id(), entry).first;
  } else if (it->second.version != texture->Version()) {
    // Upload binds the name to the active unit, so a new or stale texture changes the current 2D
    // binding while an up-to-date one leaves it alone.
    Upload(it->second.name, *texture);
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
