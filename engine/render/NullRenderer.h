#pragma once
// The headless renderer: makes no GL call at all. It either plans every frame exactly as the GL
// backend does (visibility, batches, draw-call counts: for tests and benchmarks of the planning),
// or, for headless play, works out only which renderers the cameras see (the same visibility,
// so visibility events come as in a drawn run) and does no drawing work.
#include "engine/render/Renderer.h"

namespace engine {

enum class HeadlessWork {
  Plan,            // the GL backend's whole plan; stats count its draws
  VisibilityOnly,  // visible renderers and the camera count only; the other stats stay 0
};

class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(HeadlessWork work = HeadlessWork::Plan) : work_(work) {}
  const FramePlan& Render(const RenderList& list, glm::ivec2 size) override;
  bool DrawsPixels() const override { return false; }
  bool WantsDrawData() const override { return work_ == HeadlessWork::Plan; }
  std::optional<Image> ReadPixels() override { return std::nullopt; }

 private:
  HeadlessWork work_;
  FramePlanner planner_;
  FramePlan plan_;
};

}  // namespace engine
