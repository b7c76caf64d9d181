#pragma once
// StandardPlayerInput: the input source that reads the named actions of the input map's player
// 0 (keyboard, mouse, gamepads and the touch controller all arrive through them) and writes the
// player's input record every physics step:
//   "MoveX", "MoveY" raw -> move; "CamX" processed, scaled by the last active controller (a
//   gamepad's value squared with its sign kept, every other controller's times 100) -> look;
//   "Fire" held -> shooting; "Reload" pressed -> reload; "Switch" released after a short press
//   -> switch; "Swap" pressed, or a long press of "Switch" beginning -> swap; "Heal" pressed -> heal.
// One "Switch" button thus switches weapons on a tap and swaps for the pickup on a hold.
#include "game/input/InputMethod.h"

namespace engine {
class InputPlayer;
class TypeRegistry;
}  // namespace engine

namespace InputSystem {

class StandardPlayerInput : public InputMethod {
 public:
  // Multiplier of a processed look value from anything but a gamepad.
  static constexpr float kLookScale = 100.0f;

  int playerInput = 0;  // the input map's player number

  // The look value as the record takes it from a processed "CamX" of `controllerIsGamepad`'s
  // controller: c * |c| for a gamepad, c * kLookScale otherwise.
  static float ScaleLook(float processed, bool controllerIsGamepad);

  // Reads the actions for the step and writes the record (see above).
  void OnFixedStep() override;
  // Writes the record from `player`'s reads for the current loop.
  void ReadFrom(const engine::InputPlayer& player);

  static void Register(engine::TypeRegistry& registry);
};

}  // namespace InputSystem
