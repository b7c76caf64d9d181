/*
 * Picks between two caption texts by polling the input service's touch state: OnEnable writes one
 * unconditionally, and OnUpdate rewrites only when the state differs from shownTouch_. Without an
 * input service the keys text is used.
 */
#include "game/ui/ControlsCaption.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputService.h"

bool ControlsCaption::TouchInUse() {
  engine::InputService* input = engine::InputService::Current();
  return input && input->input().Devices().TouchInUse();
}

void ControlsCaption::Show(bool touch) {
  // Recorded before the early return, so a missing Text is looked up again on the next change or
  // enable, not every frame.
  shownTouch_ = touch;
  if (!caption) caption = gameObject().GetComponent<engine::Text>();
  if (!caption) return;
  caption->SetText(touch && !touchText.empty() ? touchText : keysText);
}

void ControlsCaption::OnEnable() { Show(TouchInUse()); }

void ControlsCaption::OnUpdate() {
  if (const bool touch = TouchInUse(); touch != shownTouch_) Show(touch);
}

void ControlsCaption::Register(engine::TypeRegistry& registry) {
  registry.Component<ControlsCaption>("ControlsCaption")
      .Field("caption", &ControlsCaption::caption)
      .Field("keysText", &ControlsCaption::keysText)
      .Field("touchText", &ControlsCaption::touchText);
}
