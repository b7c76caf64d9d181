#pragma once
// GyroLook: aims with the device's gyroscope, as the look pad does, horizontally: turning the
// device about the screen's up axis turns the player the same way. Off unless the preference
// "Gyro" is 1 (read at the start; the settings screen's toggle writes it). Every frame the
// angle turned in that frame (radians, positive to the right) times `gain` is written to the
// manager's gyro look, which the manager adds to the look pad's value. While the game is paused
// (time scale 0) nothing turns.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

namespace InputSystem {

class TouchControlsManager;

class GyroLook : public engine::Component {
 public:
  static constexpr const char* kGyroKey = "Gyro";

  // ---- Settings ----
  engine::Ref<TouchControlsManager> manager;  // the HUD's manager (its instance when empty)
  // Look value per radian turned. At the default look sensitivity (4) 0.15 turns the view about
  // as far as the device turned (0.15 * 100 * 4 = 60 degrees per radian, ~57.3 is one to one).
  float gain = 0.15f;

  // ---- State ----
  bool gyroOn = false;  // the preference at the start

  // The look value for a frame of `frameTime` seconds at `screenUpRate` rad/s (positive left).
  float LookFor(float screenUpRate, float frameTime) const { return -screenUpRate * frameTime * gain; }

  void OnStart() override;
  void OnUpdate() override;

  static void Register(engine::TypeRegistry& registry);
};

}  // namespace InputSystem
