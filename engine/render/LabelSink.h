#pragma once
// The hook through which in-world text labels become overlay quads: the UI toolkit (which
// owns fonts) implements it and hands it to the renderer. Called once per label that the
// main camera sees, during frame planning, in label submission order.
#include "engine/render/RenderList.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class LabelSink {
 public:
  virtual ~LabelSink() = default;
  // `anchor`: the label's point in window pixels (bottom-left origin); `pixelHeight`: one line
  // of text in pixels at that distance. Append the glyph quads to `out`.
  virtual void AppendLabel(const TextLabel& label, glm::vec2 anchor, float pixelHeight,
                           std::vector<OverlayQuad>& out) = 0;
};

}  // namespace engine
