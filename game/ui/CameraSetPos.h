#pragma once
// CameraSetPos: the character screen's camera, gliding between fixed views of the character
// (default, head, torso, legs, feet) when a view button is pressed.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace engine {
class TypeRegistry;
}

class CameraSetPos : public engine::Component {
 public:
  engine::Ref<engine::Transform> ObjectToMove;
  float Speed = 0.5f;  // seconds a move takes
  engine::Vec3 Default_Position{0.0f};
  engine::Vec3 Head_Position{0.0f};
  engine::Vec3 Torso_Position{0.0f};
  engine::Vec3 Legs_Position{0.0f};
  engine::Vec3 Feet_Position{0.0f};
  std::vector<engine::Ref<engine::Button>> button_cameraViews;  // button i shows view i
  bool IsMoving = false;

  void OnStart() override;
  // View 0 default, 1 head, 2 torso, 3 legs, 4 feet; ignored while moving or for other values.
  void ChangePosition(int ViewID);

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Routine StartChangePosition(engine::Vec3 position, float speed);

  std::vector<engine::Connection> clicks_;  // the view buttons' clicks, dropped with this component
};
