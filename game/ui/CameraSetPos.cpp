/*
 * Moves a Transform to one of five stored positions when a view button is clicked. OnStart ties
 * each button's list index to ChangePosition, which picks the target and starts the
 * StartChangePosition routine. IsMoving links the two, so requests made during a move are dropped,
 * not queued.
 */
#include "game/ui/CameraSetPos.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void CameraSetPos::OnStart() {
  for (std::size_t i = 0; i < button_cameraViews.size(); ++i)
    if (button_cameraViews[i])
      clicks_.push_back(button_cameraViews[i]->onClick().Connect([this, i] { ChangePosition(static_cast<int>(i)); }));
}

void CameraSetPos::ChangePosition(int ViewID) {
  if (IsMoving) return;
  // The order of this table is the view numbering, and the range check below must match its five
  // entries.
  const engine::Vec3* views[] = {&Default_Position, &Head_Position, &Torso_Position, &Legs_Position, &Feet_Position};
  if (ViewID < 0 || ViewID >= 5) return;
  StartRoutine(StartChangePosition(*views[ViewID], Speed));
}

engine::Routine CameraSetPos::StartChangePosition(engine::Vec3 position, float speed) {
  IsMoving = true;
  float t = 0.0f;
  while (t < speed) {
    // Each step starts from where the camera is now, so it decelerates into the view.
    if (ObjectToMove) ObjectToMove->SetPosition(engine::Lerp(ObjectToMove->position(), position, t / speed));
    t += world().time().deltaTime();
    co_await engine::EndOfFrame{};
  }
  // The loop's last step still has t / speed below 1, so this lands exactly on the view; a speed
  // of zero or less skips the loop and jumps here at once.
  if (ObjectToMove) ObjectToMove->SetPosition(position);
  IsMoving = false;
}

void CameraSetPos::Register(engine::TypeRegistry& registry) {
  registry.Component<CameraSetPos>("CameraSetPos")
      .Field("ObjectToMove", &CameraSetPos::ObjectToMove)
      .Field("Speed", &CameraSetPos::Speed)
      .Field("Default_Position", &CameraSetPos::Default_Position)
      .Field("Head_Position", &CameraSetPos::Head_Position)
      .Field("Torso_Position", &CameraSetPos::Torso_Position)
      .Field("Legs_Position", &CameraSetPos::Legs_Position)
      .Field("Feet_Position", &CameraSetPos::Feet_Position)
      .Field("button_cameraViews", &CameraSetPos::button_cameraViews)
      .Method("ChangePosition", &CameraSetPos::ChangePosition);
}
