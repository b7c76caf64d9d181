/*
 * Plans each list into one reused plan, returned by reference.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

const FramePlan& NullRenderer::Render(const RenderList& list, glm::ivec2 size) {
  planner_.Plan(list, size, labels_, plan_);
  return plan_;
}

}  // namespace engine
