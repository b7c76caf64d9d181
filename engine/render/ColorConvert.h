#pragma once
// Conversions between the content settings colour (engine::Color) and the renderer's Colour.
#include "engine/core/Settings.h"
#include "engine/render/Colour.h"

namespace engine {

inline Colour ToColour(const Color& c) { return Colour(c.r, c.g, c.b, c.a); }
inline Color ToColor(const Colour& c) { return Color{c.r, c.g, c.b, c.a}; }

}  // namespace engine
