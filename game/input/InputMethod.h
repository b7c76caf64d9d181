#pragma once
// InputMethod: the base of the player's input sources, on the player's scene object beside the
// PlayerManager. A source writes the hub's input record every physics step through the three
// Write operations, which apply the input freeze: while frozen no movement, no fire, no heal is
// written, but the look still is (a frozen player can turn), and the reload, switch and swap
// flags keep the values they had.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "game/common/PlayerInputClass.h"

namespace engine {
class TypeRegistry;
}

class PlayerManager;

namespace InputSystem {

class InputMethod : public engine::Component {
 public:
  bool frozen = false;                 // the input freeze; false when created
  engine::Ref<PlayerManager> manager;  // the hub on the same scene object, taken when starting

  // The record written (the hub's), or null before the start or without a hub.
  PlayerInputClass* PlayerInputState() const { return inputObject_.get(); }

  // Movement `moveIn` (zero while frozen) and the look `rot` (in any case). No record: nothing.
  void WriteMovement(const engine::Vec2& moveIn, float rot);
  // All four flags; while frozen only `shooting` is written, as false. No record: nothing.
  void WriteWeapons(bool isShooting, bool isReloading, bool isSwitching, bool isSwapping);
  // `heal` when there is a record and the input is not frozen; `interact` is accepted and ignored.
  void WriteInteraction(bool heal, bool interact);
  // Receiver of the message "SetFreezeInput" from the run session.
  void SetFreezeInput(bool f) { frozen = f; }

  // Takes the hub of the same scene object and its record.
  void OnStart() override;

  static void Register(engine::TypeRegistry& registry);

 protected:
  std::shared_ptr<PlayerInputClass> inputObject_;
};

}  // namespace InputSystem
