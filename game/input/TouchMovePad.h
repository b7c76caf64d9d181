#pragma once
// TouchMovePad: the floating move pad. A finger inside its rectangle sets the pad's origin where
// it touches down; once it is more than kDeadZone pixels from there the movement snaps to one of
// eight directions (within 30 degrees of an axis, inclusive: that axis; otherwise the diagonal
// (1, 1.5) normalised, stretched toward forward and back). Inside the dead zone the movement is
// zero but the pad counts as moving. Written to the manager every frame; a lifting finger no
// longer counts, so the movement is zero in the frame it lifts, and a pad switched off writes
// zero. While moving, the GUI pass draws the base circle at the origin and the stick at the
// finger.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRect.h"

#include <span>

namespace engine {
class TypeRegistry;
}

namespace InputSystem {

class TouchControlsManager;

class TouchMovePad : public engine::Component {
 public:
  static constexpr float kDeadZone = 14.0f;  // pixels

  // ---- Settings ----
  engine::Ref<TouchControlsManager> manager;             // the HUD's manager (its instance when empty)
  engine::Ref<engine::RectTransform> moveRectTransform;  // the pad's area
  engine::Asset<engine::Sprite> circle;                  // drawn for the base and the stick
  engine::Color originColour{1.0f, 1.0f, 1.0f, 0.35f};
  engine::Color stickColour{1.0f, 1.0f, 1.0f, 0.7f};
  engine::Vec2 joystickSize{160.0f, 80.0f};  // pixels: x base diameter, y stick diameter

  // ---- State ----
  engine::UiRect moveRect;      // screen rectangle of the area, taken at the start
  engine::Vec2 origin{0.0f};    // where the current touch began (pixels, bottom-left origin)
  engine::Vec2 pos{0.0f};       // where the stick is drawn
  bool moving = false;          // a touch is in the pad this frame

  // The movement for `touches` (and updates origin, pos and moving).
  engine::Vec2 Evaluate(std::span<const engine::Touch> touches);
  // The snapped direction of an offset longer than the dead zone.
  static engine::Vec2 SnapDirection(engine::Vec2 offset);

  void OnStart() override;
  void OnUpdate() override;
  void OnGui() override;
  void OnDisable() override;

  static void Register(engine::TypeRegistry& registry);
};

}  // namespace InputSystem
