#pragma once
// The headless renderer: plans every frame exactly as the GL backend does (visibility, batches,
// draw-call counts) and makes no GL call at all.
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
 public:
  const FramePlan& Render(const RenderList& list, glm::ivec2 size) override;
  bool DrawsPixels() const override { return false; }
  std::optional<Image> ReadPixels() override { return std::nullopt; }

 private:
  FramePlanner planner_;
  FramePlan plan_;
};

}  // namespace engine
