#pragma once
// The UI toolkit's hook for drawing after post-processing: each registered source appends its
// screen quads (window pixels, bottom-left origin) once per rendered frame, in registration
// order. Sources drawn later cover earlier ones.
#include "engine/render/RenderList.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class OverlaySource {
 public:
  virtual ~OverlaySource() = default;
  // `screen`: the frame's size in pixels.
  virtual void AppendOverlay(glm::ivec2 screen, std::vector<OverlayQuad>& out) = 0;
};

}  // namespace engine
