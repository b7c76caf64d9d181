#pragma once
// ShootButton: an on-screen button that holds one button element of the custom controller
// tagged "Touch" (player 0), written at every input-source update: the fire button (element 3)
// by default, and the reload, switch, swap, heal and pause buttons of the layout with their own
// element numbers. With stayPressed a press lasts from a finger that begins (or rests) on the
// button until that finger lifts, wherever it slides; without it the button is held exactly
// while some finger lies on it. A button that is not active and enabled (hidden, switched off
// at level clear) writes released, so no press outlives it. "OnReposition" (sent when the
// layout moves the control) takes the screen rectangle again.
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

namespace engine {
class CustomController;
class TypeRegistry;
}  // namespace engine

namespace InputSystem {

class ShootButton : public engine::Component {
 public:
  // ---- Settings ----
  engine::Ref<engine::RectTransform> rectTransform;  // the button's element (its own when empty)
  bool stayPressed = true;                           // the press holds while the finger stays down
  int mappingButtonId = 3;                           // the controller's button element written

  // ---- State ----
  engine::UiRect buttonRect;  // screen rectangle, at the start and at every reposition
  bool isShooting = false;    // pressed
  int foundID = -1;           // finger that pressed it

  // One frame's touches: updates isShooting.
  void Evaluate(std::span<const engine::Touch> touches);
  // Receiver of "OnReposition": takes the screen rectangle again.
  void OnReposition();

  void OnStart() override;
  void OnUpdate() override;
  // A press does not survive the button being switched off.
  void OnDisable() override { isShooting = false; }

  static void Register(engine::TypeRegistry& registry);

 private:
  void Write();

  engine::CustomController* controller_ = nullptr;
  engine::Connection sourceUpdate_;
};

}  // namespace InputSystem
