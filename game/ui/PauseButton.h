#pragma once
// PauseButton: the on-screen pause button for touch screens, on a canvas of its own (the HUD's
// canvas takes no pointer input during play). The HUD spawns it when it starts. Its canvas
// shows only while the player plays by touch (the input devices say so) and there is a HUD that
// is neither paused nor past level clear, and it removes itself once the HUD is gone. Its button's click calls Press.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace engine {
class TypeRegistry;
}

class PauseButton : public engine::Component {
 public:
  engine::Ref<engine::Canvas> canvas;  // the button's canvas (else the one on this object)

  // Pauses through the HUD. By name: "Press".
  void Press();

  void OnStart() override;
  void OnUpdate() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  bool sawHud_ = false;  // a HUD existed since this button started
};
