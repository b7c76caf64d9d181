/*
 * Turns touches on a screen rectangle into a button of the custom controller. OnUpdate runs
 * Evaluate, which settles isShooting from the frame's touches; Write, called on the input-source
 * update, copies that state to the controller. OnStart must come first, as it finds the rectangle
 * and the controller and makes the connection.
 */
#include "game/input/ShootButton.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/InputService.h"
#include "game/input/TouchControlsManager.h"

namespace InputSystem {

void ShootButton::Evaluate(std::span<const engine::Touch> touches) {
  // A held press starts out as kept, so it survives a frame in which its finger matches neither
  // branch, such as one that has slid off the button.
  bool keep = stayPressed && isShooting;
  for (const engine::Touch& touch : touches) {
    // With stayPressed and foundID 2, the lift of finger 5 leaves the press alone; the lift of
    // finger 2 ends it.
    if (touch.phase == engine::TouchPhase::Ended && isShooting && touch.fingerId == foundID) {
      keep = false;
    } else if (buttonRect.Contains(touch.position) &&
               (touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Stationary ||
                !stayPressed)) {
      // With stayPressed a touch in its moving phase does not get here, so a finger sliding across
      // the button presses it only once it rests there.
      foundID = touch.fingerId;
      isShooting = true;
      return;
    }
  }
  isShooting = keep;
}

void ShootButton::OnReposition() {
  if (rectTransform) buttonRect = TouchControlsManager::RectTransformToScreenSpace(*rectTransform);
}

void ShootButton::OnStart() {
  if (!rectTransform) rectTransform = gameObject().GetComponent<engine::RectTransform>();
  OnReposition();
  if (engine::InputService* input = engine::InputService::Current()) {
    controller_ = input->input().FindCustomController(TouchControlsManager::kControllerTag);
    sourceUpdate_ = input->input().OnInputSourceUpdate().Connect([this](engine::InputLoop) { Write(); });
  }
}

void ShootButton::OnUpdate() {
  if (engine::InputService* input = engine::InputService::Current())
    Evaluate(input->input().Devices().Touches().Touches());
}

void ShootButton::Write() {
  if (controller_) controller_->SetButton(mappingButtonId, isShooting && isActiveAndEnabled());
}

void ShootButton::Register(engine::TypeRegistry& registry) {
  registry.Component<ShootButton>("ShootButton")
      .Field("rectTransform", &ShootButton::rectTransform)
      .Field("stayPressed", &ShootButton::stayPressed)
      .Field("mappingButtonId", &ShootButton::mappingButtonId)
      .Method("OnReposition", &ShootButton::OnReposition);
}

}  // namespace InputSystem
