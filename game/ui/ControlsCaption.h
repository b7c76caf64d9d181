#pragma once
// ControlsCaption: a caption that names the controls the player actually uses: keysText while
// he plays with keyboard, mouse or pad, touchText once the touch controls are in use (a touch
// platform, --touch, or a finger seen). Chosen when enabled and again whenever that changes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeRegistry;
}

class ControlsCaption : public engine::Component {
 public:
  engine::Ref<engine::Text> caption;  // empty: the Text on this object
  std::string keysText;
  std::string touchText;  // empty: keysText serves both

  void OnEnable() override;
  void OnUpdate() override;

  // True while the touch controls are in use.
  static bool TouchInUse();

  static void Register(engine::TypeRegistry& registry);

 private:
  void Show(bool touch);
  bool shownTouch_ = false;
};
