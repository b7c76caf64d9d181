/*
 * Turns one finger's sideways movement into a smoothed look value for the manager. OnStart fixes
 * the look rectangle and the density factor, and OnUpdate passes the current touches to Evaluate.
 * Evaluate carries curInput and the frame times over to the next call, so it has to run once a
 * frame.
 */
#include "game/input/TouchLookPad.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "game/input/TouchControlsManager.h"

namespace InputSystem {

float TouchLookPad::Evaluate(std::span<const engine::Touch> touches, float screenWidth, float frameTime) {
  float a = 0.0f;
  for (const engine::Touch& touch : touches) {
    if (!lookRect.Contains(touch.position)) continue;
    // A width of 0, as when there is no input service, leaves the target at 0 instead of dividing
    // by it.
    if (screenWidth > 0.0f)
      a = dpiMultiplier * (touch.deltaPosition.x / screenWidth) * std::min(touch.deltaTime, avgDelta + 0.001f) * 60.0f;
    break;
  }
  // The cap stops a long frame from overshooting: at lerp 17.5 a 0.016 s frame covers 0.28 of the
  // gap, while 0.1 s would give 1.75 and is cut to 1.
  curInput += (a - curInput) * std::min(1.0f, lerp * frameTime);
  // Updated after its use above, so the time limit rests on earlier frames.
  framerateBuffer = glm::vec4(frameTime, framerateBuffer.x, framerateBuffer.y, framerateBuffer.z);
  avgDelta = (framerateBuffer.x + framerateBuffer.y + framerateBuffer.z + framerateBuffer.w) / 4.0f;
  return curInput;
}

void TouchLookPad::OnStart() {
  if (!manager) manager = TouchControlsManager::touchControls;
  if (manager && manager->lookRectTransform)
    lookRect = TouchControlsManager::RectTransformToScreenSpace(*manager->lookRectTransform);
  if (engine::InputService* input = engine::InputService::Current())
    dpiMultiplier = input->screen().PixelsPerInch() / standardPPI;
}

void TouchLookPad::OnUpdate() {
  engine::InputService* input = engine::InputService::Current();
  std::span<const engine::Touch> touches;
  float width = 0.0f;
  if (input) {
    touches = input->input().Devices().Touches().Touches();
    width = static_cast<float>(input->screen().Width());
  }
  const float look = Evaluate(touches, width, world().time().deltaTime());
  if (manager) manager->SetLookInput(look);
}

void TouchLookPad::OnDisable() {
  curInput = 0.0f;
  if (manager) manager->SetLookInput(0.0f);
}

void TouchLookPad::Register(engine::TypeRegistry& registry) {
  registry.Component<TouchLookPad>("TouchLookPad")
      .Field("manager", &TouchLookPad::manager)
      .Field("lerp", &TouchLookPad::lerp);
}

}  // namespace InputSystem
