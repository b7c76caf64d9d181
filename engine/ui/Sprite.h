#pragma once
// Sprite: a region of a UI texture drawn by images. Held as Asset<Sprite> (shared); content
// builds sprites, several sprites may share one texture.
#include <memory>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/ui/UiTexture.h"

namespace engine {

class Sprite {
 public:
  // The whole of `texture`.
  explicit Sprite(std::shared_ptr<UiTexture> texture, std::string name = {});
  // The block of `texture` starting at pixel (x, y) from its top-left corner, `size` pixels big;
  // clamped to the texture.
  Sprite(std::shared_ptr<UiTexture> texture, Vec2 pixelPosition, Vec2 pixelSize, std::string name = {});

  const std::string& name() const { return name_; }
  const UiTexture& texture() const { return *texture_; }
  const std::shared_ptr<UiTexture>& sharedTexture() const { return texture_; }
  // Texture coordinates of the region's top-left and bottom-right corners.
  Vec2 uvTopLeft() const { return uv0_; }
  Vec2 uvBottomRight() const { return uv1_; }
  // Size of the region in pixels (its natural size; the aspect that preserving images keep).
  Vec2 pixelSize() const { return pixelSize_; }

 private:
  std::shared_ptr<UiTexture> texture_;
  std::string name_;
  Vec2 uv0_{0.0f};
  Vec2 uv1_{1.0f};
  Vec2 pixelSize_{1.0f};
};

}  // namespace engine
