#pragma once
// A shared RGBA8 texture for sprites, UI images and glyph atlases (hold it as TexturePtr).
// The GL backend uploads it on first use and, whenever Version() changes, again: only the
// region ChangedSince names when it can, else the whole picture.
#include "engine/core/PixelRegionLog.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Texture {
 public:
  Texture(std::string name, Image image, bool smooth = true);

  std::uint32_t Id() const { return id_; }
  const std::string& Name() const { return name_; }
  const Image& Pixels() const { return image_; }
  // Replaces the pixels (size may change); a change of the whole texture.
  void SetPixels(Image image);
  // Copies `region` (clipped to the texture) from `rgba`, rows of RGBA8 `rowBytes` apart
  // starting at the region's top-left pixel; a change of that region only.
  void WriteRegion(const PixelRect& region, const std::uint8_t* rgba, int rowBytes);
  bool Smooth() const { return smooth_; }
  std::uint32_t Version() const { return changes_.version(); }
  // What a copy made at `version` must copy to be current (see PixelRegionLog).
  std::optional<PixelRect> ChangedSince(std::uint32_t version) const { return changes_.ChangedSince(version); }
  // The changes since `version` one rectangle at a time (see PixelRegionLog::VisitChangesSince).
  template <typename Visit>
  bool VisitChangesSince(std::uint32_t version, Visit&& visit) const {
    return changes_.VisitChangesSince(version, visit);
  }

 private:
  std::uint32_t id_;
  std::string name_;
  Image image_;
  bool smooth_;
  PixelRegionLog changes_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
