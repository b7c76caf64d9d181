/*
 * Turns the screen size into an inset rectangle and writes it to the element's RectTransform as
 * anchor fractions, at start and again in each late update.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
constexpr Vec2 kDefaultScreen{1280.0f, 720.0f};  // the screen without a UiSystem (as Canvas)
}

void SafeArea::Register(TypeRegistry& registry) {
  registry.Component<SafeArea>("SafeArea")
      .Field("edgeInset", &SafeArea::edgeInset)
      .Field("wideAspect", &SafeArea::wideAspect)
      .Field("wideSideInset", &SafeArea::wideSideInset);
}

UiRect SafeArea::SafeRectFor(Vec2 screen) const {
  const float shortSide = std::min(screen.x, screen.y);
  // With both insets capped at 0.25, each side loses at most half the width, so min never passes
  // max.
  const float edge = std::clamp(edgeInset, 0.0f, 0.25f) * shortSide;
  float side = edge;
  // With the defaults, 2400 x 1000 has aspect 2.4, so side is 20 + 120 = 140 and edge stays 20.
  if (screen.y > 0.0f && screen.x / screen.y > wideAspect)
    side += std::clamp(wideSideInset, 0.0f, 0.25f) * screen.x;
  return UiRect{Vec2(side, edge), Vec2(screen.x - side, screen.y - edge)};
}

void SafeArea::OnStart() { Fit(); }
void SafeArea::OnLateUpdate() { Fit(); }

void SafeArea::Fit() {
  RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const UiSystem* ui = UiSystem::Find(world());
  const Vec2 screen = ui ? ui->screenSize() : kDefaultScreen;
  // Avoids dividing by zero below; the anchors keep their last values.
  if (screen.x <= 0.0f || screen.y <= 0.0f) return;
  const UiRect safe = SafeRectFor(screen);
  rect->SetAnchors(safe.min / screen, safe.max / screen);
}

}  // namespace engine
