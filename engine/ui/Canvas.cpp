/*
 * Turns the screen size kept by the world's UiSystem into a scale factor, and both into the root
 * node from which layout starts. Nothing is cached: each call works from the current fields and
 * screen, so a changed setting shows at the next call. Enabling and disabling add the canvas to
 * the UiSystem and remove it, and both do nothing in a world without one.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
std::uint64_t g_nextCanvasSerial = 1;
constexpr Vec2 kDefaultScreen{1280.0f, 720.0f};
}  // namespace

void Canvas::Register(TypeRegistry& registry) {
  registry.Enum<CanvasScaleMode>("CanvasScaleMode", {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                                     {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
  registry.Component<Canvas>("Canvas")
      .Field("sortingOrder", &Canvas::sortingOrder_)
      .Field("scaleMode", &Canvas::scaleMode_)
      .Field("scaleFactor", &Canvas::scaleFactor_)
      .Field("referenceResolution", &Canvas::referenceResolution_)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_);
}

Vec2 Canvas::screenSize() const {
  const UiSystem* ui = UiSystem::Find(world());
  return ui ? ui->screenSize() : kDefaultScreen;
}

float Canvas::scaleFactor() const {
  if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
  const Vec2 screen = screenSize();
  // Both sides of the ratios below are kept at 1 or more, so a zero-sized screen or reference
  // neither divides by zero nor takes the logarithm of zero.
  const Vec2 reference = glm::max(referenceResolution_, Vec2(1.0f));
  const float match = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
  const float logWidth = std::log2(std::max(screen.x, 1.0f) / reference.x);
  const float logHeight = std::log2(std::max(screen.y, 1.0f) / reference.y);
  // Blending logarithms makes doubling and halving cancel out. A 1600 x 300 screen against 800 x
  // 600 gives logs 1 and -1, so match 0.5 yields 2^0 = 1, where a plain average of 2 and 0.5 would
  // give 1.25.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool Canvas::isRootCanvas() const {
  for (const GameObject* o = gameObject().parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

UiNode Canvas::RootNode() const {
  const Vec2 screen = screenSize();
  const float scale = scaleFactor();
  const Vec2 size = screen / scale;
  // A root canvas object's Transform shows where the canvas is: pixels, centred on screen.
  Transform& t = transform();
  if (!gameObject().parent()) {
    const Vec3 place(screen * 0.5f, 0.0f);
    const Vec3 scaled(scale, scale, 1.0f);
    if (t.localPosition() != place) t.SetLocalPosition(place);
    if (t.localScale() != scaled) t.SetLocalScale(scaled);
    if (t.localRotation() != Quat(1.0f, 0.0f, 0.0f, 0.0f)) t.SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  UiNode node;
  // At 1280 x 720 and scale 2 the rectangle spans (-320, -180) to (320, 180), and toScreen maps
  // its upper corner to (640 + 640, 360 + 360) = (1280, 720).
  node.rect = UiRect{-size * 0.5f, size * 0.5f};
  node.toScreen =
      glm::translate(Mat4(1.0f), Vec3(screen * 0.5f, 0.0f)) * glm::scale(Mat4(1.0f), Vec3(scale, scale, 1.0f));
  return node;
}

void Canvas::OnCreate() { serial_ = g_nextCanvasSerial++; }

void Canvas::OnEnable() {
  if (UiSystem* ui = UiSystem::Find(world())) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Find(world())) ui->RemoveCanvas(*this);
}

}  // namespace engine
