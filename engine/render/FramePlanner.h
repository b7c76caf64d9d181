#pragma once
// Turns a RenderList into a FramePlan: orders cameras by depth, culls items by layer and
// frustum, groups what remains by (blend, material, mesh, sub-mesh) into instanced batches,
// fits the directional shadow map around the main camera's view, picks the point lights
// nearest each camera, projects labels and counts the draw calls the frame will issue.
// Items with a null mesh or material or a sub-mesh out of range are skipped. The main camera
// is the first camera in drawing order that clears (sky or colour), else the first one.
#include "engine/render/Bounds.h"
#include "engine/render/FramePlan.h"
#include "engine/render/LabelSink.h"
#include "engine/render/RenderList.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class FramePlanner {
 public:
  // Plans `list` for a render target of `size` pixels (each > 0) into `plan` (cleared first).
  // `labels` may be null: labels are then dropped.
  void Plan(const RenderList& list, glm::ivec2 size, LabelSink* labels, FramePlan& plan);
  // Only what the cameras see: `plan` (cleared first) gets its size, visibleIds exactly as Plan
  // finds them and stats.cameras; no batches, shadows, particles, lines, labels or overlay.
  void PlanVisibility(const RenderList& list, glm::ivec2 size, FramePlan& plan);

 private:
  // The pass's viewport (pixels), view and projection for a target of `size`; false when the
  // viewport is empty (the camera draws nothing).
  static bool PlaceCamera(const CameraView& camera, glm::ivec2 size, CameraPass& pass);
  void PlanCamera(const RenderList& list, std::uint32_t cameraIndex, FramePlan& plan);
  void PlanShadows(const RenderList& list, const CameraPass& main, FramePlan& plan);
  void PlanLabels(const RenderList& list, const CameraPass& main, LabelSink& labels, FramePlan& plan);
  void CountDrawCalls(const RenderList& list, FramePlan& plan) const;

  std::vector<Bounds> worldBounds_;
  std::vector<unsigned char> boundsKnown_;  // PlanVisibility: worldBounds_[i] is computed
  std::vector<std::pair<std::uint64_t, std::uint32_t>> keys_;
  std::vector<std::uint32_t> cameraOrder_;
  std::vector<std::pair<float, std::uint32_t>> lightScores_;
};

}  // namespace engine
