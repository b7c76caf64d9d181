/*
 * Runs a world's render pass from the components registered with it. A frame gathers them into
 * list_, renders it, compares the resulting plan's visible ids with earlier ones to raise
 * OnBecameInvisible, and then swaps the window's buffers. The component lists hold unowned
 * pointers in registration order, so a component must be removed before it dies, and that order
 * decides which volume, environment and directional light wins. A process-wide table lets For find
 * the system of a world.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorConvert.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/LineEffect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/TracerEffect.h"
#include "engine/render/WorldTextLabel.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// World to its render system. A handful of entries at most (tests may run several worlds).
std::vector<std::pair<const World*, RenderSystem*>>& Systems() {
  // Constructed on first use, so it does not depend on the initialisation order of other source
  // files. Entries are raw pointers, added by the constructor and erased by the destructor, with
  // no locking.
  static std::vector<std::pair<const World*, RenderSystem*>> systems;
  return systems;
}

// Picks up components that were enabled before the system existed. T selects the Add overload, and
// since Add ignores duplicates, a component that is already registered does no harm.
template <typename T>
void AdoptAll(World& world, RenderSystem& system) {
  std::vector<T*> found;
  world.FindAll(found);
  for (T* c : found)
    if (c->isActiveAndEnabled()) system.Add(*c);
}

}  // namespace

std::unique_ptr<RenderSystem> RenderSystem::CreateHeadless(World& world, glm::ivec2 size, HeadlessWork work) {
  auto system = std::make_unique<RenderSystem>(world, std::make_unique<NullRenderer>(work), nullptr);
  system->SetRenderSize(size);
  return system;
}

RenderSystem::Created RenderSystem::CreateWindowed(World& world, const WindowSettings& settings) {
  Created created;
  // The window comes first because it holds the GL context the renderer needs. If the renderer
  // then fails, `opened` goes out of scope and takes the window with it.
  WindowOpenResult opened = Window::Open(settings);
  if (!opened.window) {
    created.error = opened.error;
    return created;
  }
  std::string error;
  std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(&error);
  if (!renderer) {
    created.error = "the GL renderer cannot start: " + error;
    return created;
  }
  // Read before the next statement moves the window out of `opened`.
  const glm::ivec2 size = opened.window->RenderSize();
  created.system = std::make_unique<RenderSystem>(world, std::move(renderer), std::move(opened.window));
  created.system->SetRenderSize(size);
  return created;
}

RenderSystem::RenderSystem(World& world, std::unique_ptr<Renderer> renderer, std::unique_ptr<Window> window)
    : world_(world), window_(std::move(window)), renderer_(std::move(renderer)) {
  Systems().emplace_back(&world_, this);
  // The hook captures `this`, so the destructor has to remove it before anything else is torn
  // down.
  hook_ = world_.AddPhaseHook(FramePhase::Render, [this] { RenderFrame(); });
  AdoptExisting();
}

RenderSystem::~RenderSystem() {
  world_.RemovePhaseHook(hook_);
  // Ids belong to this system's counter. Add keeps any non-zero id, so one left behind could clash
  // in a later system, whose own numbering starts at 1 again.
  for (MeshRenderer* r : renderers_) r->visibilityId_ = 0;
  auto& systems = Systems();
  systems.erase(std::remove_if(systems.begin(), systems.end(), [this](const auto& e) { return e.second == this; }),
                systems.end());
  renderer_.reset();  // before the window that holds its GL context
  window_.reset();
}

RenderSystem* RenderSystem::For(const World& world) {
  for (const auto& [w, system] : Systems())
    if (w == &world) return system;
  return nullptr;
}

void RenderSystem::AdoptExisting() {
  AdoptAll<MeshRenderer>(world_, *this);
  AdoptAll<Camera>(world_, *this);
  AdoptAll<Light>(world_, *this);
  AdoptAll<ParticleSystem>(world_, *this);
  AdoptAll<LineEffect>(world_, *this);
  AdoptAll<TracerEffect>(world_, *this);
  AdoptAll<PostProcessVolume>(world_, *this);
  AdoptAll<RenderEnvironment>(world_, *this);
  AdoptAll<WorldTextLabel>(world_, *this);
}

glm::ivec2 RenderSystem::RenderSize() const {
  // An on-screen window decides its own size; offscreen and windowless systems use the stored one.
  if (window_ && !window_->Offscreen()) return window_->RenderSize();
  return size_;
}

// Each axis is kept at 1 pixel or more, so {0, 720} becomes {1, 720} and no frame has an empty
// side.
void RenderSystem::SetRenderSize(glm::ivec2 size) { size_ = glm::max(size, glm::ivec2(1)); }

void RenderSystem::SetResolution(int width, int height, bool fullscreen, int refreshHz) {
  if (window_ && !window_->Offscreen()) {
    window_->SetResolution(width, height, fullscreen, refreshHz);
  } else {
    SetRenderSize({width, height});
  }
}

void RenderSystem::SetLabelSink(LabelSink* sink) { renderer_->SetLabelSink(sink); }

void RenderSystem::AddOverlaySource(OverlaySource* source) { AddTo(overlays_, source); }
void RenderSystem::RemoveOverlaySource(OverlaySource* source) { RemoveFrom(overlays_, source); }

void RenderSystem::Add(MeshRenderer& r) {
  // Zero means unregistered, so numbering starts at 1. Adding the same renderer again keeps its
  // id, while one that was removed gets a fresh number and cannot be mistaken for its earlier
  // registration.
  if (r.visibilityId_ == 0) r.visibilityId_ = nextRendererId_++;
  rendererById_[r.visibilityId_] = &r;
  AddTo(renderers_, &r);
  // Registration may allocate; the frames' visibility bookkeeping then does not.
  visibility_.Reserve(renderers_.size());
  becameInvisible_.reserve(renderers_.size());
}

void RenderSystem::Remove(MeshRenderer& r) {
  if (r.visibilityId_ != 0) {
    // The tracker and the map are keyed by the id, so both are cleared before it is reset to 0.
    visibility_.Forget(r.visibilityId_);
    rendererById_.erase(r.visibilityId_);
    r.visibilityId_ = 0;
  }
  RemoveFrom(renderers_, &r);
}

bool RenderSystem::IsVisible(const MeshRenderer& r) const {
  return r.visibilityId_ != 0 && visibility_.IsVisible(r.visibilityId_);
}

// Particle and tracer lifetimes are game state: they advance whether or not anything is drawn.
void RenderSystem::Gather(float dt) {
  list_.Clear();
  // False when the renderer only needs visibility; cameras and mesh renderers are still gathered,
  // because the visible ids come from them.
  const bool draws = renderer_->WantsDrawData();
  if (draws) GatherLighting();
  for (std::size_t i = 0; i < cameras_.size(); ++i) {
    CameraView view = cameras_[i]->View();
    // The id is the camera's position in the list, so it shifts when an earlier camera is removed.
    view.id = static_cast<std::uint32_t>(i);
    list_.cameras.push_back(view);
  }
  for (const MeshRenderer* r : renderers_) r->Submit(list_, *this);
  for (ParticleSystem* p : particles_) {
    p->Advance(dt);
    if (draws) p->Write(list_);
  }
  if (draws)
    for (const LineEffect* l : lines_) l->Write(list_);
  for (TracerEffect* t : tracers_) {
    t->Advance(dt);
    if (draws) t->Write(list_);
  }
  if (!draws) return;
  for (const WorldTextLabel* label : labels_) {
    // TextLabel holds a view of the text, not a copy, so the component's text must not change
    // until Render returns.
    list_.labels.push_back(TextLabel{label->transform().position(), label->text, ToColour(label->color), label->height,
                                     static_cast<std::uint32_t>(label->gameObject().layer())});
  }
  if (!volumes_.empty()) {
    list_.post = volumes_.front()->Settings();
  } else {
    list_.post = PostProcessSettings{};
    // Set explicitly, so that a frame without a volume is shown unprocessed.
    list_.post.enabled = false;
  }
  const glm::ivec2 size = RenderSize();
  for (OverlaySource* source : overlays_) source->AppendOverlay(size, list_.overlay);
}

void RenderSystem::GatherLighting() {
  Environment env;
  if (!environments_.empty()) environments_.front()->Apply(env);
  // The first registered directional light becomes the sun. Further ones add nothing, because the
  // loop below takes only point lights.
  auto sun =
      std::find_if(lights_.begin(), lights_.end(), [](const Light* l) { return l->type == LightType::Directional; });
  if (sun != lights_.end()) {
    env.sun.direction = (*sun)->transform().forward();
    env.sun.colour = ToColour((*sun)->color);
    env.sun.intensity = std::max((*sun)->intensity, 0.0f);
    env.sun.castShadows = (*sun)->shadows;
  } else {
    // Without a directional light the sun is switched off instead of keeping the environment's
    // default intensity.
    env.sun.intensity = 0.0f;
  }
  list_.environment = env;
  // Point lights are all listed here; the limit of kMaxPointLights applies per camera, later on.
  for (const Light* light : lights_) {
    if (light->type != LightType::Point) continue;
    list_.pointLights.push_back(
        PointLight{light->transform().position(), ToColour(light->color), light->intensity, light->range});
  }
}

void RenderSystem::RenderFrame() {
  Gather(world_.time().frameDelta);
  if (window_ && !window_->Offscreen()) {
    // The output size is the window's drawable area, which may differ from the render size.
    // Setting it every frame follows window resizes.
    if (auto* gl = dynamic_cast<GlRenderer*>(renderer_.get())) gl->SetOutputSize(window_->DrawableSize());
  }
  // Points at the renderer's own plan, not a copy, so a reference from LastFrame is tied to the
  // renderer and may change with the next frame.
  lastPlan_ = &renderer_->Render(list_, RenderSize());
  // Hooks run once the frame is drawn, so whatever they change shows from the next frame on.
  RaiseVisibilityEvents();
  if (window_) window_->SwapBuffers();
}

// A hook may disable or destroy renderers (Remove forgets their ids), so each id is looked up
// again and a receiver's component list is walked by index.
void RenderSystem::RaiseVisibilityEvents() {
  // Update fills becameInvisible_ with the ids that stopped being visible; the vector is a member
  // so that its capacity is reused.
  visibility_.Update(lastPlan_->visibleIds, becameInvisible_);
  for (std::uint32_t id : becameInvisible_) {
    auto it = rendererById_.find(id);
    if (it == rendererById_.end()) continue;
    GameObject& object = it->second->gameObject();
    const auto& components = object.components();
    // The size is read again on every pass, because a hook may add components to the object being
    // walked.
    for (std::size_t c = 0; c < components.size(); ++c) {
      Component* component = components[c].get();
      if (!component->destroyPending()) component->OnBecameInvisible();
    }
  }
}

// The result is the error, so nullopt means the file was written.
std::optional<std::string> RenderSystem::WriteScreenshot(const std::string& path) {
  std::optional<Image> image = renderer_->ReadPixels();
  if (!image) return path + ": no frame to write (headless rendering draws no pixels)";
  std::string error;
  if (!image->WritePng(path, &error)) return error;
  return std::nullopt;
}

}  // namespace engine
