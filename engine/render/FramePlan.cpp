/*
 * Resets the plan for refilling; clearing vectors keeps their capacity, and lightViewProjection
 * keeps its old value while shadows turns false.
 */
#include "engine/render/FramePlan.h"

namespace engine {

void FramePlan::Clear() {
  size = glm::ivec2(0);
  instances.clear();
  batches.clear();
  passes.clear();
  shadows = false;
  firstShadowBatch = shadowBatchCount = 0;
  particles.clear();
  lines.clear();
  overlay.clear();
  visibleIds.clear();
  bloom = false;
  stats = RenderStats{};
}

}  // namespace engine
