#pragma once
// PlayerInputClass: the player's input record. The input source overwrites it every physics step
// (before its readers run); movement and weapons read it and never clear it. A new record holds
// no movement, no look and every flag false. Plain data: no engine ties.
#include "engine/core/MathUtil.h"

namespace InputSystem {

class PlayerInputClass {
 public:
  // Movement request: x strafe (right positive), y forward (positive) / back; each -1..1.
  engine::Vec2 MoveInput() const { return move_; }
  // Horizontal look input for this step, already scaled by the input source.
  float CameraX() const { return cameraX_; }
  // Fire held.
  bool Shoot() const { return shooting_; }
  void SetShoot(bool value) { shooting_ = value; }
  // Reload pressed in this step.
  bool Reload() const { return reload_; }
  void SetReload(bool value) { reload_ = value; }
  // Switch weapons requested in this step.
  bool Switch() const { return switchWeapon_; }
  void SetSwitch(bool value) { switchWeapon_ = value; }
  // Swap the held weapon for the pickup at hand, requested in this step.
  bool Swap() const { return swapWeapon_; }
  void SetSwap(bool value) { swapWeapon_ = value; }
  // Use a health pack, pressed in this step.
  bool Heal() const { return heal_; }
  void SetHeal(bool value) { heal_ = value; }

  // Sets the movement and the look in one call.
  void WriteMovement(const engine::Vec2& moveIn, float camXIn) {
    move_ = moveIn;
    cameraX_ = camXIn;
  }

 private:
  engine::Vec2 move_{0.0f, 0.0f};
  float cameraX_ = 0.0f;
  bool shooting_ = false;
  bool reload_ = false;
  bool switchWeapon_ = false;
  bool swapWeapon_ = false;
  bool heal_ = false;
};

}  // namespace InputSystem
