#pragma once
// A frame renderer behind one interface: the GL backend draws, the headless one only plans
// (same culling, visibility and counters, no GL call at all). Main thread only.
#include "engine/render/FramePlan.h"
#include "engine/render/FramePlanner.h"
#include "engine/render/Image.h"
#include "engine/render/LabelSink.h"
#include "engine/render/RenderList.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>

namespace engine {

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Plans and (when it draws) renders `list` at `size` pixels. The plan stays valid until the
  // next call: its visibleIds and stats describe the frame just made.
  virtual const FramePlan& Render(const RenderList& list, glm::ivec2 size) = 0;
  // True when frames reach pixels (the GL backend).
  virtual bool DrawsPixels() const = 0;
  // False when the renderer only works out what the cameras see (headless play): the render
  // system then gives it cameras and mesh renderers only, and advances particles and tracers
  // without writing them into the list.
  virtual bool WantsDrawData() const { return true; }
  // The last frame's pixels, top-left origin; nullopt when nothing is drawn.
  virtual std::optional<Image> ReadPixels() = 0;
  // Releases any GPU copy of a mesh or texture that will not be drawn again.
  virtual void ReleaseMesh(std::uint32_t /*meshId*/) {}
  virtual void ReleaseTexture(std::uint32_t /*textureId*/) {}

  // The UI's hook for in-world text labels; null drops labels. Not owned.
  void SetLabelSink(LabelSink* sink) { labels_ = sink; }

 protected:
  LabelSink* labels_ = nullptr;
};

}  // namespace engine
