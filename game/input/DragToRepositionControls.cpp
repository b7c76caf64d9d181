/*
 * Turns the frame's touches into a new place for one control. The Reposition without parameters
 * fetches touches and screen size from the input service and hands them to the other overload,
 * which measures the control's rectangle, finds the first touch inside it and passes that point to
 * the positioner.
 */
#include "game/input/DragToRepositionControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputService.h"
#include "game/input/ControlsPositioner.h"
#include "game/input/TouchControlsManager.h"

namespace InputSystem {

void DragToRepositionControls::TakeParts() {
  if (!positioner) positioner = gameObject().GetComponent<ControlsPositioner>();
  if (!rectTransform) rectTransform = gameObject().GetComponent<engine::RectTransform>();
}

bool DragToRepositionControls::Reposition(std::span<const engine::Touch> touches, engine::Vec2 screenSize) {
  TakeParts();
  if (!rectTransform || !positioner || screenSize.x <= 0.0f || screenSize.y <= 0.0f) return false;
  // Measured anew on each call because PositionControls moves the element; a rectangle kept from
  // an earlier frame would trail the finger.
  buttonRect = TouchControlsManager::RectTransformToScreenSpace(*rectTransform);
  for (const engine::Touch& touch : touches) {
    if (!buttonRect.Contains(touch.position)) continue;
    // Pixels become fractions: a touch at (960, 270) on a 1920 by 1080 screen gives (0.5, 0.25).
    // The size check above keeps zero out of this division.
    const engine::Vec2 anchor = touch.position / screenSize;
    positioner->PositionControls(anchor);
    // Storing waits for the lift, so a drag does not save the preferences every frame.
    if (touch.phase == engine::TouchPhase::Ended) positioner->StorePosition(anchor);
    return true;
  }
  return false;
}

bool DragToRepositionControls::Reposition() {
  engine::InputService* input = engine::InputService::Current();
  if (!input) return false;
  const engine::Screen& screen = input->screen();
  return Reposition(input->input().Devices().Touches().Touches(),
                    engine::Vec2(static_cast<float>(screen.Width()), static_cast<float>(screen.Height())));
}

void DragToRepositionControls::Register(engine::TypeRegistry& registry) {
  registry.Component<DragToRepositionControls>("DragToRepositionControls")
      .Field("positioner", &DragToRepositionControls::positioner)
      .Field("rectTransform", &DragToRepositionControls::rectTransform);
}

}  // namespace InputSystem
