#pragma once
// ControlsPositioner: puts a movable on-screen control where the player placed it. The place is
// kept in the preference store as two floats, `controlsKey` + "X" (fraction of the screen
// width, 0 left) and + "Y" (fraction of the height, 0 bottom). At its start a stored X key
// places the control (a missing Y reads 0). Placing sets both anchors of the control's element
// to the point and its anchored position to zero, so its pivot sits on the point, then sends
// "OnReposition" to its own scene object (an on-screen button then takes its rectangle again).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

namespace InputSystem {

class ControlsPositioner : public engine::Component {
 public:
  std::string controlsKey;                           // key prefix (content)
  engine::Ref<engine::RectTransform> rectTransform;  // the control's element (its own when empty)

  // Places the control's pivot at `anchor` (fractions of the parent, i.e. the screen).
  void PositionControls(engine::Vec2 anchor);
  // Stores `anchor` under the two keys and saves the store.
  void StorePosition(engine::Vec2 anchor);

  void OnStart() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  void TakeRectTransform();
};

}  // namespace InputSystem
