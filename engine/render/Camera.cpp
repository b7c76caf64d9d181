/*
 * Turns a camera's fields and transform into a CameraView, projects world points through that view
 * to screen pixels, and finds the main camera. Enabling adds the camera to its world's
 * RenderSystem and disabling removes it; main() searches that system's list and scans the whole
 * world only when there is no such system. The view is rebuilt on each call, so field changes show
 * up in the next one.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/ColorConvert.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <vector>

namespace engine {

void Camera::Register(TypeRegistry& registry) {
  registry.Enum<CameraClear>("CameraClear", {{"Sky", CameraClear::Sky},
                                             {"SolidColour", CameraClear::SolidColour},
                                             {"DepthOnly", CameraClear::DepthOnly},
                                             {"Nothing", CameraClear::Nothing}});
  registry.Component<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip)
      .Field("depth", &Camera::depth)
      .Field("clear", &Camera::clear)
      .Field("background", &Camera::background)
      .Field("layers", &Camera::layers)
      .Field("viewport", &Camera::viewport)
      .Field("isMain", &Camera::isMain);
}

Camera* Camera::main() {
  if (!World::HasCurrent()) return nullptr;
  World& world = World::Current();
  // A disabled camera or one awaiting destruction is skipped even if flagged. With several matches
  // the first in the list wins, whatever its depth.
  auto isMain = [](const Camera* c) { return c->isActiveAndEnabled() && !c->destroyPending() && c->isMain; };
  if (const RenderSystem* system = RenderSystem::For(world)) {
    const auto& cameras = system->cameras();
    auto it = std::find_if(cameras.begin(), cameras.end(), isMain);
    return it == cameras.end() ? nullptr : *it;
  }
  std::vector<Camera*> all;
  world.FindAll(all);
  auto it = std::find_if(all.begin(), all.end(), isMain);
  return it == all.end() ? nullptr : *it;
}

CameraView Camera::View() const {
  CameraView view;
  view.position = transform().position();
  view.rotation = transform().rotation();
  view.fieldOfView = fieldOfView;
  view.nearClip = nearClip;
  view.farClip = farClip;
  view.depth = depth;
  view.clear = clear;
  view.clearColour = ToColour(background);
  view.layers = layers.bits;
  view.viewport = viewport;
  return view;
}

// The viewport holds offset (x, y) and size (z, w) as fractions of the screen. With (0.5, 0, 0.5,
// 1) on 1920x1080, width is 960 and height 1080, so ndc (0, 0) lands at x = 960 + 480 = 1440, y =
// 540. The returned z is the signed distance along the view's forward direction; test it too,
// since a point behind the camera can still get x and y inside the screen.
Vec3 Camera::ProjectToScreen(const Vec3& point, glm::ivec2 screen) const {
  const CameraView view = View();
  const float width = viewport.z * static_cast<float>(screen.x), height = viewport.w * static_cast<float>(screen.y);
  const glm::vec4 clip =
      view.ProjectionMatrix(height > 0.0f ? width / height : 1.0f) * view.ViewMatrix() * glm::vec4(point, 1.0f);
  const float distance = glm::dot(point - view.position, view.Forward());
  // Dividing by a w this close to zero would give huge or non-finite coordinates, so x and y
  // become 0 and only the distance carries meaning.
  if (std::abs(clip.w) < 1e-6f) return Vec3(0.0f, 0.0f, distance);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return Vec3(viewport.x * static_cast<float>(screen.x) + (ndc.x * 0.5f + 0.5f) * width,
              viewport.y * static_cast<float>(screen.y) + (ndc.y * 0.5f + 0.5f) * height, distance);
}

void Camera::OnEnable() {
  if (RenderSystem* system = RenderSystem::For(world())) system->Add(*this);
}

void Camera::OnDisable() {
  if (RenderSystem* system = RenderSystem::For(world())) system->Remove(*this);
}

}  // namespace engine
