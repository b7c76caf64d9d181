/*
 * Turns a pixel block of a texture into the coordinates at its corners, with a 1x1 white texture
 * standing in for a null one, so texture() has something to dereference.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>

namespace engine {

Sprite::Sprite(std::shared_ptr<UiTexture> texture, std::string name)
    : Sprite(texture, Vec2(0.0f), texture ? Vec2(texture->width(), texture->height()) : Vec2(1.0f), std::move(name)) {}

Sprite::Sprite(std::shared_ptr<UiTexture> texture, Vec2 pixelPosition, Vec2 pixelSize, std::string name)
    : texture_(texture ? std::move(texture) : std::make_shared<UiTexture>("white", 1, 1, 0xFFFFFFFFu)),
      name_(std::move(name)) {
  const Vec2 extent(static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
  const Vec2 p0 = glm::clamp(pixelPosition, Vec2(0.0f), extent);
  // A 10-pixel-wide block at x = 60 of a 64-pixel texture is cut to 4.
  const Vec2 p1 = glm::clamp(pixelPosition + glm::max(pixelSize, Vec2(0.0f)), p0, extent);
  uv0_ = p0 / extent;
  uv1_ = p1 / extent;
  pixelSize_ = p1 - p0;
}

}  // namespace engine
