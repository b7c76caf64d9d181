#pragma once
// A shared RGBA8 texture for sprites, UI images and glyph atlases (hold it as TexturePtr).
// The GL backend uploads it on first use and again whenever Version() changes.
#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Texture {
 public:
  Texture(std::string name, Image image, bool smooth = true);

  std::uint32_t Id() const { return id_; }
  const std::string& Name() const { return name_; }
  const Image& Pixels() const { return image_; }
  // Replaces the pixels (size may change); bumps Version().
  void SetPixels(Image image);
  bool Smooth() const { return smooth_; }
  std::uint32_t Version() const { return version_; }

 private:
  std::uint32_t id_;
  std::string name_;
  Image image_;
  bool smooth_;
  std::uint32_t version_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
