#pragma once
// ContinueMenu: the spawned round-end screen. It takes over from the level's event router, and
// its continue button raises Continue; after a perk purchase the focus returns to that button.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/common/Delegates.h"

namespace engine {
class TypeRegistry;
}

class ContinueMenu : public engine::Component {
 public:
  // Raised by the continue button. Listeners: the run session and the HUD.
  inline static ActionDelegate Continue;

  engine::Ref<engine::Button> continueButton;

  // Deactivates the level's active "EventSystem" object, if any (the screen brings its own,
  // which is left alone).
  void OnStart() override;
  // Bound to the continue button's click in the content.
  void ContinuePressed();
  // Received from a perk offer after a purchase: focus goes back to the continue button.
  void OnBuy();

  static void Register(engine::TypeRegistry& registry);
};
