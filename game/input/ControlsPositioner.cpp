/*
 * Puts a control back at its stored anchor on start and offers separate calls to move it and to
 * save a position. PositionControls doesn't save and StorePosition doesn't move, so a lasting
 * change takes both.
 */
#include "game/input/ControlsPositioner.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/common/GamePrefs.h"

namespace InputSystem {

void ControlsPositioner::TakeRectTransform() {
  // Fills only a gap; a rectTransform already set is kept.
  if (!rectTransform) rectTransform = gameObject().GetComponent<engine::RectTransform>();
}

void ControlsPositioner::PositionControls(engine::Vec2 anchor) {
  TakeRectTransform();
  if (rectTransform) {
    rectTransform->SetAnchors(anchor, anchor);
    rectTransform->SetAnchoredPosition(engine::Vec2(0.0f));
  }
  // Sent even when there was no rectTransform to move.
  world().SendMessage(gameObject(), "OnReposition", {}, false);
}

void ControlsPositioner::StorePosition(engine::Vec2 anchor) {
  if (controlsKey.empty()) return;
  engine::PrefStore& prefs = GamePrefs();
  // A controlsKey of "Jump" writes "JumpX" and "JumpY".
  prefs.SetFloat(controlsKey + "X", anchor.x);
  prefs.SetFloat(controlsKey + "Y", anchor.y);
  prefs.Save();
}

void ControlsPositioner::OnStart() {
  TakeRectTransform();
  engine::PrefStore& prefs = GamePrefs();
  // Testing X alone suffices because StorePosition writes both halves together.
  if (controlsKey.empty() || !prefs.HasKey(controlsKey + "X")) return;
  PositionControls(engine::Vec2(prefs.GetFloat(controlsKey + "X"), prefs.GetFloat(controlsKey + "Y")));
}

void ControlsPositioner::Register(engine::TypeRegistry& registry) {
  registry.Component<ControlsPositioner>("ControlsPositioner")
      .Field("controlsKey", &ControlsPositioner::controlsKey)
      .Field("rectTransform", &ControlsPositioner::rectTransform);
}

}  // namespace InputSystem
