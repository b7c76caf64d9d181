#pragma once
// The framebuffers of a frame: the scene target (HDR colour where the context can render
// half floats, with depth), two half-size bloom targets, the final picture (RGBA8, what the
// window shows and screenshots read) and the shadow map. Needs the current GL context.
#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

struct GlTarget {
  std::uint32_t framebuffer = 0;
  std::uint32_t colour = 0;  // texture
  std::uint32_t depth = 0;   // renderbuffer (scene) or texture (shadow)
  glm::ivec2 size{0};
};

class GlTargets {
 public:
  GlTargets();
  ~GlTargets();
  GlTargets(const GlTargets&) = delete;
  GlTargets& operator=(const GlTargets&) = delete;

  // Makes every target fit a frame of `size` pixels; recreates only what changed.
  void Resize(glm::ivec2 size, int shadowMapSize);
  bool Hdr() const { return hdr_; }

  GlTarget scene, bloomA, bloomB, final, shadow;

 private:
  bool hdr_ = false;
};

}  // namespace engine
