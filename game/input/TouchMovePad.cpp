#include "game/input/TouchMovePad.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/input/InputService.h"
#include "engine/ui/Gui.h"
#include "game/input/TouchControlsManager.h"

namespace InputSystem {

namespace {
// A component of a unit vector rounded to the nearest whole number, halves to even (so +-0.5
// gives 0): -1, 0 or 1. A component that is a half but for the float error of the normalise
// (an offset at exactly 30 degrees from an axis) rounds as the half it is.
float RoundUnitComponent(float c) {
  constexpr float kHalf = 0.5f + 1e-6f;
  return std::abs(c) <= kHalf ? 0.0f : std::copysign(1.0f, c);
}
}  // namespace

engine::Vec2 TouchMovePad::SnapDirection(engine::Vec2 offset) {
  const engine::Vec2 n = glm::normalize(offset);
  const engine::Vec2 snapped(RoundUnitComponent(n.x), RoundUnitComponent(n.y) * 1.5f);
  return glm::normalize(snapped);
}

engine::Vec2 TouchMovePad::Evaluate(std::span<const engine::Touch> touches) {
  engine::Vec2 result(0.0f);
  bool touched = false;
  for (const engine::Touch& touch : touches) {
    // A lifting finger no longer pushes: the movement is zero in the frame it lifts.
    if (touch.phase == engine::TouchPhase::Ended || !moveRect.Contains(touch.position)) continue;
    if (touch.phase == engine::TouchPhase::Began) origin = pos = touch.position;
    const engine::Vec2 d = touch.position - origin;
    if (glm::length(d) > kDeadZone) {
      pos = touch.position;
      result = SnapDirection(d);
    }
    touched = true;
  }
  moving = touched;
  return result == engine::Vec2(0.0f) ? result : glm::normalize(result);
}

void TouchMovePad::OnStart() {
  if (!manager) manager = TouchControlsManager::touchControls;
  if (moveRectTransform) moveRect = TouchControlsManager::RectTransformToScreenSpace(*moveRectTransform);
}

void TouchMovePad::OnUpdate() {
  engine::InputService* input = engine::InputService::Current();
  const engine::Vec2 move = input ? Evaluate(input->input().Devices().Touches().Touches()) : Evaluate({});
  if (manager) manager->SetMoveInput(move);
}

void TouchMovePad::OnDisable() {
  moving = false;
  if (manager) manager->SetMoveInput(engine::Vec2(0.0f));
}

void TouchMovePad::OnGui() {
  if (!moving || !circle || engine::Gui::currentEvent() != engine::GuiEvent::Repaint) return;
  const float height = engine::Gui::screenHeight();
  auto draw = [&](engine::Vec2 centre, float side, const engine::Color& colour) {
    engine::Gui::SetColor(colour);
    engine::Gui::DrawTexture({centre.x - side * 0.5f, height - centre.y - side * 0.5f, side, side}, circle->texture(),
                             engine::GuiScaleMode::ScaleToFit, true);
  };
  const engine::Color before = engine::Gui::color();
  draw(origin, joystickSize.x, originColour);
  draw(pos, joystickSize.y, stickColour);
  engine::Gui::SetColor(before);
}

void TouchMovePad::Register(engine::TypeRegistry& registry) {
  registry.Component<TouchMovePad>("TouchMovePad")
      .Field("manager", &TouchMovePad::manager)
      .Field("moveRectTransform", &TouchMovePad::moveRectTransform)
      .Field("circle", &TouchMovePad::circle)
      .Field("originColour", &TouchMovePad::originColour)
      .Field("stickColour", &TouchMovePad::stickColour)
      .Field("joystickSize", &TouchMovePad::joystickSize);
}

}  // namespace InputSystem
