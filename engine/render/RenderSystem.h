#pragma once
// Binds the renderer to a World: render components register here while they are enabled on
// active objects, and the Render phase of every frame gathers them into a RenderList, advances
// particles and tracers by the frame's scaled delta, renders (GL) or plans (headless), raises
// OnBecameInvisible on the objects whose renderers stopped being seen by every camera, and
// presents the window. One system per world; headless worlds get one too, so renderers,
// cameras and particles behave the same with and without a GPU. A headless system made for
// play (HeadlessWork::VisibilityOnly) does no drawing work: it gathers cameras and mesh
// renderers for visibility, advances particles and tracers, and skips lights, lines, labels,
// overlays, batching, sorting and shadow planning. Main thread only.
#include "engine/render/LabelSink.h"
#include "engine/render/ModelMeshes.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OverlaySource.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "engine/render/VisibilityTracker.h"
#include "engine/render/Window.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class World;
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class LineEffect;
class TracerEffect;
class PostProcessVolume;
class RenderEnvironment;
class WorldTextLabel;
class Model;

class RenderSystem {
 public:
  // Headless: frames of `size` pixels without any GL call, planned whole (Plan) or only for
  // what the cameras see (VisibilityOnly, headless play).
  static std::unique_ptr<RenderSystem> CreateHeadless(World& world, glm::ivec2 size = {1280, 720},
                                                      HeadlessWork work = HeadlessWork::Plan);
  // A window (offscreen when settings.offscreen) with the GL renderer; on failure the reason
  // (for a missing display it says "no display is available").
  struct Created {
    std::unique_ptr<RenderSystem> system;
    std::string error;
  };
  static Created CreateWindowed(World& world, const WindowSettings& settings);
  // Any renderer (tests); `window` may be null. Takes every render component already enabled.
  RenderSystem(World& world, std::unique_ptr<Renderer> renderer, std::unique_ptr<Window> window);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The system attached to `world`, or null.
  static RenderSystem* For(const World& world);

  // Runs the render pass now (the Render phase hook calls it once per frame).
  void RenderFrame();
  // The frame just rendered: stats (draw calls), visible ids. Empty before the first frame.
  const FramePlan& LastFrame() const { return *lastPlan_; }
  const RenderStats& Stats() const { return lastPlan_->stats; }
  // Pixels of the frames: the window's render size, or the size given for headless/offscreen.
  glm::ivec2 RenderSize() const;
  void SetRenderSize(glm::ivec2 size);
  // The display resolution call: a window applies it (see Window::SetResolution); without a
  // window (headless, offscreen) frames are planned or drawn at that size.
  void SetResolution(int width, int height, bool fullscreen, int refreshHz);
  Window* window() const { return window_.get(); }
  Renderer& renderer() const { return *renderer_; }
  bool headless() const { return !renderer_->DrawsPixels(); }

  // Writes the last frame as a PNG; the error ("path: reason") when it cannot (headless has no
  // pixels to write).
  std::optional<std::string> WriteScreenshot(const std::string& path);

  // UI hooks (not owned; remove before destroying them).
  void SetLabelSink(LabelSink* sink);
  void AddOverlaySource(OverlaySource* source);
  void RemoveOverlaySource(OverlaySource* source);

  // Component registration: called by the components' enable and disable hooks.
  void Add(MeshRenderer& r);
  void Remove(MeshRenderer& r);
  void Add(Camera& c) { AddTo(cameras_, &c); }
  void Remove(Camera& c) { RemoveFrom(cameras_, &c); }
  void Add(Light& l) { AddTo(lights_, &l); }
  void Remove(Light& l) { RemoveFrom(lights_, &l); }
  void Add(ParticleSystem& p) { AddTo(particles_, &p); }
  void Remove(ParticleSystem& p) { RemoveFrom(particles_, &p); }
  void Add(LineEffect& l) { AddTo(lines_, &l); }
  void Remove(LineEffect& l) { RemoveFrom(lines_, &l); }
  void Add(TracerEffect& t) { AddTo(tracers_, &t); }
  void Remove(TracerEffect& t) { RemoveFrom(tracers_, &t); }
  void Add(PostProcessVolume& v) { AddTo(volumes_, &v); }
  void Remove(PostProcessVolume& v) { RemoveFrom(volumes_, &v); }
  void Add(RenderEnvironment& e) { AddTo(environments_, &e); }
  void Remove(RenderEnvironment& e) { RemoveFrom(environments_, &e); }
  void Add(WorldTextLabel& l) { AddTo(labels_, &l); }
  void Remove(WorldTextLabel& l) { RemoveFrom(labels_, &l); }

  // Enabled cameras in the order they were enabled.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  // True when some camera saw the renderer in the last frame.
  bool IsVisible(const MeshRenderer& r) const;
  // Shared part meshes of an animated model (see ModelMeshes).
  const std::vector<PartMesh>& ModelPartMeshes(const Model& model) { return modelMeshes_.For(model); }

 private:
  template <typename T>
  static void AddTo(std::vector<T*>& list, T* item) {
    for (T* existing : list)
      if (existing == item) return;
    list.push_back(item);
  }
  template <typename T>
  static void RemoveFrom(std::vector<T*>& list, T* item) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i] == item) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));  // keeps enable order
        return;
      }
    }
  }
  void AdoptExisting();
  void Gather(float dt);
  // The environment, the sun and the point lights into list_.
  void GatherLighting();
  void RaiseVisibilityEvents();

  World& world_;
  std::unique_ptr<Window> window_;  // destroyed after the renderer (its GL context)
  std::unique_ptr<Renderer> renderer_;
  std::uint64_t hook_ = 0;
  glm::ivec2 size_{1280, 720};
  RenderList list_;
  FramePlan emptyPlan_;
  const FramePlan* lastPlan_ = &emptyPlan_;
  VisibilityTracker visibility_;
  std::vector<std::uint32_t> becameInvisible_;
  std::vector<OverlaySource*> overlays_;
  ModelMeshes modelMeshes_;

  std::vector<MeshRenderer*> renderers_;
  std::unordered_map<std::uint32_t, MeshRenderer*> rendererById_;
  std::uint32_t nextRendererId_ = 1;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<ParticleSystem*> particles_;
  std::vector<LineEffect*> lines_;
  std::vector<TracerEffect*> tracers_;
  std::vector<PostProcessVolume*> volumes_;
  std::vector<RenderEnvironment*> environments_;
  std::vector<WorldTextLabel*> labels_;
};

}  // namespace engine
