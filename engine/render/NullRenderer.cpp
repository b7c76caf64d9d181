/*
 * Plans frames without drawing; each call rewrites plan_, so an earlier returned reference shows
 * the newest frame.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

const FramePlan& NullRenderer::Render(const RenderList& list, glm::ivec2 size) {
  if (work_ == HeadlessWork::VisibilityOnly) planner_.PlanVisibility(list, size, plan_);
  else planner_.Plan(list, size, labels_, plan_);
  return plan_;
}

}  // namespace engine
