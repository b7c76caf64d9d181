#pragma once
// GPU copies of textures by id, re-uploaded when a texture's version changes; a null texture
// maps to a 1×1 white texture. Needs the current GL context for every call.
#include "engine/render/Texture.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

class GlTextureCache {
 public:
  GlTextureCache();
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  std::uint32_t Get(const Texture* texture);
  void Release(std::uint32_t textureId);

 private:
  struct Entry {
    std::uint32_t name = 0;
    std::uint32_t version = 0;
  };
  std::unordered_map<std::uint32_t, Entry> textures_;
  std::uint32_t white_ = 0;
};

}  // namespace engine
