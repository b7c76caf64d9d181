#pragma once
// The OpenGL renderer (3.3 core or ES 3.0). Per frame: the directional shadow map, then each
// camera in depth order into the scene target (clear, sky, opaque instanced batches, blended
// batches, particles, lines), then post-processing (bloom, exposure, contrast, saturation) or
// a plain copy into the final picture, then the overlay quads, then a scaled copy to the
// window's framebuffer. Every draw command goes through one counter (FramePlan::stats
// .drawCalls is overwritten with it). Needs the current GL context for its whole life.
#include "engine/render/GlMeshCache.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlTargets.h"
#include "engine/render/GlTextureCache.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GlRenderer final : public Renderer {
 public:
  // Builds the shaders and buffers in the current context; null with `error` set on failure.
  static std::unique_ptr<GlRenderer> Create(std::string* error);
  ~GlRenderer() override;

  const FramePlan& Render(const RenderList& list, glm::ivec2 size) override;
  bool DrawsPixels() const override { return true; }
  std::optional<Image> ReadPixels() override;
  void ReleaseMesh(std::uint32_t meshId) override { meshes_.Release(meshId); }
  void ReleaseTexture(std::uint32_t textureId) override { textures_.Release(textureId); }

  // Size of the window's framebuffer that receives the final picture (scaled); {0, 0}, the
  // default, means the render size (screenshots and tests).
  void SetOutputSize(glm::ivec2 size) { outputSize_ = size; }
  // Waits until the GPU has finished every command issued so far (frame timing).
  void Finish();
  // False when the scene target holds 8-bit colour (an ES context without float targets).
  bool HdrTargets() const { return targets_.Hdr(); }
  // What the texture cache has uploaded so far (whole textures and changed regions).
  const GlTextureCache::Stats& TextureUploads() const { return textures_.stats(); }

 private:
  GlRenderer() = default;
  bool Build(std::string* error);
  void DrawShadowMap(const RenderList& list);
  void DrawCamera(const RenderList& list, const CameraPass& pass);
  void DrawBatches(const RenderList& list, const CameraPass& pass, std::uint32_t first, std::uint32_t count);
  void DrawParticles(const CameraPass& pass);
  void DrawLines(const CameraPass& pass);
  void DrawPost(const RenderList& list);
  void DrawOverlay();
  void BindInstances(std::uint32_t firstInstance);
  void CountDraw() { ++drawCalls_; }

  struct LitUniforms {
    int viewProjection, lightViewProjection, regionColours, toSun, sunColour, ambient, pointPositionRange, pointColour,
        pointCount, emission, unlit, cameraPosition, fog, fogColour, fogRange, shadows, shadowTexel, shadowMap;
  };

  FramePlanner planner_;
  FramePlan plan_;
  GlTargets targets_;
  GlMeshCache meshes_;
  GlTextureCache textures_;
  GlProgram lit_, shadow_, sky_, particles_, lines_, bright_, blur_, composite_, overlay_;
  LitUniforms litU_{};
  std::uint32_t instanceBuffer_ = 0, particleBuffer_ = 0, lineBuffer_ = 0, cornerBuffer_ = 0, overlayBuffer_ = 0;
  std::uint32_t particleArray_ = 0, lineArray_ = 0, overlayArray_ = 0, emptyArray_ = 0;
  std::vector<float> overlayVertices_;
  glm::ivec2 outputSize_{0};
  std::uint32_t drawCalls_ = 0;
  std::uint64_t frame_ = 0;
  static constexpr std::uint64_t kSweepInterval = 600;
};

}  // namespace engine
