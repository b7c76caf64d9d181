/*
 * Reads the player's named actions once per physics step and writes them to the record through the
 * inherited Write operations, where the freeze is applied. OnFixedStep finds the player, ReadFrom
 * gathers the values and ScaleLook adapts the look to the kind of controller.
 */
#include "game/input/StandardPlayerInput.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputService.h"

namespace InputSystem {

float StandardPlayerInput::ScaleLook(float processed, bool controllerIsGamepad) {
  // Squaring softens small deflections and keeps full ones: 0.5 gives 0.25, -0.5 gives -0.25 and 1
  // stays 1. The negative case is split off because a plain square would lose the direction.
  if (controllerIsGamepad) return processed >= 0.0f ? processed * processed : -(processed * processed);
  return processed * kLookScale;
}

void StandardPlayerInput::OnFixedStep() {
  engine::InputService* input = engine::InputService::Current();
  if (!input) return;
  // Without such a player nothing is written, and the record keeps its last values.
  if (const engine::InputPlayer* player = input->Player(playerInput)) ReadFrom(*player);
}

void StandardPlayerInput::ReadFrom(const engine::InputPlayer& player) {
  const engine::ControllerId last = player.LastActiveController();
  const engine::Vec2 move(player.AxisRaw("MoveX"), player.AxisRaw("MoveY"));
  const float look = ScaleLook(player.Axis("CamX"), last.type == engine::ControllerType::Gamepad);
  WriteMovement(move, look);
  const bool swap = player.Pressed("Swap") || player.LongPressBegan("Switch");
  WriteWeapons(player.Held("Fire"), player.Pressed("Reload"), player.ShortPressReleased("Switch"), swap);
  WriteInteraction(player.Pressed("Heal"), false);
}

void StandardPlayerInput::Register(engine::TypeRegistry& registry) {
  registry.Component<StandardPlayerInput, InputMethod>("StandardPlayerInput")
      .Field("playerInput", &StandardPlayerInput::playerInput);
}

}  // namespace InputSystem
