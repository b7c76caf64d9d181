#pragma once
// LocomotionRequests: the requests the AI writes into an enemy body's locomotion, and the few
// values it reads back. AnimatedLocomotion implements it, so the AI reaches the body without
// knowing its type; the AI never moves the body itself.
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"

namespace SquadAI {

class LocomotionRequests {
 public:
  virtual ~LocomotionRequests() = default;
  // Walk along the direction (world space, any length) while move is set.
  virtual void SetMove(bool move) = 0;
  virtual void SetMoveDirection(const engine::Vec3& direction) = 0;
  virtual engine::Vec3 MoveDirection() const = 0;
  // Walking speed in the animation's "Speed" units.
  virtual void SetSpeed(float speed) = 0;
  // Face the walking direction while walking (else strafe while facing lookDirection); facing it
  // walks straight ahead (no strafe angle is kept).
  virtual void SetLookWhereMoving(bool look) = 0;
  // Turn the body toward lookDirection while set.
  virtual void SetTurn(bool turn) = 0;
  virtual void SetLookDirection(const engine::Vec3& direction) = 0;
  virtual void ResetWalkAngle() = 0;
  // Fire the weapon while set.
  virtual void SetShootPlayer(bool shoot) = 0;
  // Aim the gun at the player for this frame.
  virtual void AimAt(engine::Transform& player) = 0;
  // True while a grenade throw runs: moving, aiming, firing and state transitions are suspended.
  virtual bool Interrupted() const = 0;
  // Throw a grenade at the target (turn to it, throw, release); the squad decides when.
  virtual void ThrowGrenade(engine::Transform* target) = 0;
  // A keep-clear zone walks the body this frame: the squad orders no throw then.
  virtual bool MoveOverride() const = 0;
};

}  // namespace SquadAI
