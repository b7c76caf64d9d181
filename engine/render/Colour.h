#pragma once
// Colours are linear RGBA in [0, 1] per channel; values above 1 are allowed where light or
// emission is meant (they feed bloom). Alpha 1 is opaque.
#include <glm/vec4.hpp>

#include <cstdint>

namespace engine {

using Colour = glm::vec4;

// A colour from 0xRRGGBB (alpha 1).
constexpr Colour ColourFromHex(std::uint32_t rgb) {
  return Colour(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f);
}

}  // namespace engine
