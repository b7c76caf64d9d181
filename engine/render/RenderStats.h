#pragma once
// Counters of one rendered (or, headless, planned) frame.
#include <cstdint>

namespace engine {

struct RenderStats {
  std::uint32_t drawCalls = 0;      // every draw command the frame issues (shadow, sky, post, UI too)
  std::uint32_t batches = 0;        // instanced mesh draws in camera passes
  std::uint32_t shadowBatches = 0;  // instanced mesh draws in the shadow pass
  std::uint32_t instances = 0;      // mesh instances drawn by cameras
  std::uint32_t triangles = 0;      // triangles drawn by cameras (shadow pass excluded)
  std::uint32_t culled = 0;         // item-camera pairs rejected by layer or frustum
  std::uint32_t cameras = 0;        // camera passes drawn
  std::uint32_t particles = 0;      // particle quads drawn by cameras
  std::uint32_t lines = 0;          // line segments drawn by cameras
};

}  // namespace engine
