#pragma once
// The renderer-independent result of planning a frame: culled, sorted, batched draws per
// camera and for the shadow map, the instance data they read, the visible renderer ids and
// the overlay quads (labels included). The GL backend executes it; headless mode keeps only
// its visibility and counters. Reused across frames without reallocating.
#include "engine/render/RenderList.h"
#include "engine/render/RenderStats.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct Batch {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;  // null in the shadow pass
  std::uint32_t submesh = 0;
  std::uint32_t firstInstance = 0;  // into FramePlan::instances
  std::uint32_t instanceCount = 0;
};

struct CameraPass {
  std::uint32_t camera = 0;  // index into RenderList::cameras
  glm::mat4 view{1.0f}, projection{1.0f};
  glm::ivec4 viewport{0};                                                      // pixels: x, y, width, height
  std::uint32_t firstBatch = 0, opaqueBatches = 0, blendedBatches = 0;         // into FramePlan::batches
  std::uint32_t firstParticle = 0, alphaParticles = 0, additiveParticles = 0;  // into particles
  std::uint32_t firstLine = 0, lineCount = 0;                                  // into lines
  std::uint32_t pointLights[RenderList::kMaxPointLights] = {};
  std::uint32_t pointLightCount = 0;
};

struct FramePlan {
  glm::ivec2 size{0};  // render target pixels
  std::vector<glm::mat4> instances;
  std::vector<Batch> batches;
  std::vector<CameraPass> passes;  // in drawing order
  bool shadows = false;
  glm::mat4 lightViewProjection{1.0f};
  std::uint32_t firstShadowBatch = 0, shadowBatchCount = 0;
  std::vector<ParticleVertex> particles;  // gathered per pass
  std::vector<LineSegment> lines;         // gathered per pass
  std::vector<OverlayQuad> overlay;       // label quads, then the list overlay
  std::vector<std::uint32_t> visibleIds;  // sorted, unique
  bool bloom = false;                     // post enabled and bloom intensity > 0
  RenderStats stats;                      // drawCalls as the GL backend will issue them

  static constexpr int kBloomBlurPasses = 2;   // horizontal + vertical blur
  static constexpr int kShadowMapSize = 1024;  // texels per side of the shadow map
  void Clear();
};

}  // namespace engine
