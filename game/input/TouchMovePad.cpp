#include "game/input/TouchMovePad.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/input/InputService.h"
#include "engine/ui/Gui.h"
#include "game/input/TouchControlsManager.h"

namespace InputSystem {

engine::Vec2 TouchMovePad::SnapDirection(engine::Vec2 offset) {
  const engine::Vec2 n = glm::normalize(offset);
  // rint rounds halves to even: each component becomes -1, 0 or 1.
  const engine::Vec2 snapped(std::rint(n.x), std::rint(n.y) * 1.5f);
  return glm::normalize(snapped);
}

engine::Vec2 TouchMovePad::Evaluate(std::span<const engine::Touch> touches) {
  engine::Vec2 result(0.0f);
  bool touched = false;
  for (const engine::Touch& touch : touches) {
    if (!moveRect.Contains(touch.position)) continue;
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
