#pragma once
// The one-line frame statistics overlay (draw calls, batches, triangles, frame time) drawn in
// the top-left corner with a built-in segment font, for the program's --stats switch. Register
// it with RenderSystem::AddOverlaySource. Formats into a fixed buffer: no allocation per frame.
#include "engine/render/OverlaySource.h"

#include <array>
#include <chrono>

namespace engine {

class RenderSystem;

class StatsOverlay final : public OverlaySource {
 public:
  explicit StatsOverlay(const RenderSystem& system, float scale = 2.0f) : system_(system), scale_(scale) {}
  void AppendOverlay(glm::ivec2 screen, std::vector<OverlayQuad>& out) override;
  // The text drawn last frame.
  const char* Text() const { return text_.data(); }

 private:
  const RenderSystem& system_;
  float scale_;
  std::array<char, 160> text_{};
  std::array<char, 160 * 270> vertices_{};  // the font's worst case for the line
  std::chrono::steady_clock::time_point last_{};
  float frameMs_ = 0.0f;
};

}  // namespace engine
