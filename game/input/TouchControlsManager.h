#pragma once
// TouchControlsManager: one per level HUD. Owns the values of the on-screen controls' three axes
// and writes them into the input map's custom controller tagged "Touch" (player 0) at every
// input-source update: axis 0 move x, axis 1 move y, axis 2 look (the look pad's value plus the
// gyro's). The pads write the values every frame. At level clear the axes and the fire button
// (button 3) are written 0 from then on and the controls' object (its TouchInputDisabler child)
// is switched off; there is no way back. Every frame the swap buttons follow whether the player
// stands at a pickup. While nobody plays by touch (no --touch, no finger seen, not a touch
// platform) the controls' object stays off and only zeros are written.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

namespace engine {
class CustomController;
class GameObject;
class TypeRegistry;
}  // namespace engine

class PlayerManager;

namespace InputSystem {

class TouchControlsManager : public engine::Component {
 public:
  static constexpr const char* kControllerTag = "Touch";
  static constexpr int kMoveXAxis = 0;
  static constexpr int kMoveYAxis = 1;
  static constexpr int kLookAxis = 2;
  static constexpr int kFireButton = 3;

  // The current instance, set at creation and cleared when it goes.
  inline static TouchControlsManager* touchControls = nullptr;

  // ---- Settings ----
  engine::Ref<engine::RectTransform> lookRectTransform;  // the look area
  // The on-screen swap buttons, one per layout (only the active layout's is seen).
  std::vector<engine::Ref<engine::GameObject>> swapButtons;

  // ---- State ----
  engine::Ref<engine::GameObject> player;     // the scene object tagged "Player", at creation
  engine::Ref<PlayerManager> playerManager;  // its hub
  float lookInput = 0.0f;                    // axis 2 (look pad)
  float gyroInput = 0.0f;                    // added to axis 2 (gyro aim)
  float moveX = 0.0f;                        // axis 0
  float moveY = 0.0f;                        // axis 1
  bool levelDone = false;                    // set at level clear

  void SetLookInput(float value) { lookInput = value; }
  void SetGyroInput(float value) { gyroInput = value; }
  void SetMoveInput(engine::Vec2 move) {
    moveX = move.x;
    moveY = move.y;
  }
  // The controller written (null before the start or when the map declares none).
  engine::CustomController* Controller() const { return controller_; }

  // The smallest screen rectangle (pixels, origin bottom left) around the element's corners.
  static engine::UiRect RectTransformToScreenSpace(const engine::RectTransform& element);

  // Becomes touchControls; finds the player and his hub.
  void OnCreate() override;
  // Takes the controller; listens to the input-source update and to the level clear.
  void OnStart() override;
  // Swap buttons follow the pickup; the controls show once somebody plays by touch.
  void OnUpdate() override;
  void OnDestroyed() override;
  // Zeroes the values, switches the controls off and sets levelDone.
  void LevelClear();

  static void Register(engine::TypeRegistry& registry);

 private:
  void FindPlayer();
  void WriteController();
  engine::GameObject* ControlsObject() const;

  engine::CustomController* controller_ = nullptr;
  engine::Connection sourceUpdate_;
  engine::Connection levelClear_;
};

}  // namespace InputSystem
