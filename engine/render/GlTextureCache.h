#pragma once
// GPU copies of textures by id. A texture is uploaded whole on first use and after a change of
// its whole picture; after changes of regions only those regions are uploaded, one by one (see
// Texture::VisitChangesSince). A null texture maps to a 1×1 white texture. Needs the current GL
// context for every call; a steady frame (no texture changed) allocates nothing.
#include "engine/render/Texture.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class GlTextureCache {
 public:
  // What the cache has sent to the GPU so far.
  struct Stats {
    std::uint64_t wholeUploads = 0;   // whole textures (first use, new size, all pixels changed)
    std::uint64_t regionUploads = 0;  // changed regions of textures already on the GPU, each apart
    std::uint64_t bytesUploaded = 0;  // RGBA8 bytes of both kinds
  };

  GlTextureCache();
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The GL texture name showing `texture` as it is now (uploading what changed).
  std::uint32_t Get(const Texture* texture);
  void Release(std::uint32_t textureId);
  const Stats& stats() const { return stats_; }

 private:
  struct Entry {
    std::uint32_t name = 0;
    std::uint32_t version = 0;
  };
  void UploadWhole(std::uint32_t name, const Texture& texture);
  void UploadRegion(std::uint32_t name, const Texture& texture, const PixelRect& region);

  std::unordered_map<std::uint32_t, Entry> textures_;
  std::uint32_t white_ = 0;
  std::vector<std::uint8_t> rows_;  // rows in GL order for an upload, reused
  Stats stats_;
};

}  // namespace engine
