/*
 * Polls the HUD and the input devices each frame to decide whether the pause button's canvas is
 * drawn, and passes a press on to the HUD. The HUD is read only through its static reference, so
 * the button holds no link of its own to keep valid.
 */
#include "game/ui/PauseButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "game/ui/HudManager.h"

namespace {
// Keyboard, mouse and gamepad players pause with their keys; the button is for fingers.
bool TouchInUse() {
  engine::InputService* input = engine::InputService::Current();
  return input && input->input().Devices().TouchInUse();
}
}  // namespace

void PauseButton::OnStart() {
  if (!canvas) canvas = gameObject().GetComponent<engine::Canvas>();
  OnUpdate();
}

void PauseButton::OnUpdate() {
  const HudManager* hud = HudManager::HUD.get();
  if (hud) sawHud_ = true;
  // A HUD that has not appeared yet only hides the button; removal needs one to have been seen
  // first.
  if (!hud && sawHud_) {
    world().Destroy(&gameObject());
    return;
  }
  const bool shown = hud && !hud->currentlyPaused && !hud->levelClear && TouchInUse();
  if (engine::Canvas* own = canvas.get())
    if (own->enabled() != shown) own->SetEnabled(shown);
}

void PauseButton::Press() {
  if (HudManager* hud = HudManager::HUD.get())
    if (!hud->currentlyPaused) hud->SetPause(true);
}

void PauseButton::Register(engine::TypeRegistry& registry) {
  registry.Component<PauseButton>("PauseButton").Field("canvas", &PauseButton::canvas).Method("Press", &PauseButton::Press);
}
