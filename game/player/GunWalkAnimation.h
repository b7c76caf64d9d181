#pragma once
// GunWalkAnimation: the weapon model's sway, every physics step. Walking (the character moving
// faster than 1 unit/s) it swings in a figure of eight, sideways at half the frequency of the
// vertical bob, at a pace that follows the walking speed; standing it breathes slowly up and
// down. It lags against the player's turn, and every shot kicks it by shootRecoil x 0.1, from
// which the easing brings it back.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"

namespace engine {
class TypeRegistry;
}

class PlayerMovement;
class Weapon;

class GunWalkAnimation : public engine::Component {
 public:
  static constexpr float kWalkingAbove = 1.0f;  // units/s: faster than this the walk bob plays
  static constexpr float kPhaseWrap = 10000.0f;  // the phase restarts from 0 beyond this

  // ---- Settings (references empty: the ones among this object's parents) ----
  engine::Ref<engine::CharacterController> controller;  // the player's capsule: its speed picks walk or idle
  engine::Ref<PlayerMovement> movement;                 // top speed and look input
  engine::Ref<Weapon> weapon;                           // its shots kick the model
  float walkSpeed = 10.0f;                // vertical bob frequency while walking (radians per phase unit)
  engine::Vec2 walkAmount{0.2f, 0.15f};   // sideways, vertical sway while walking, tenths of a unit
  float idleSpeed = 1.2f;                 // breathing frequency
  float idleAmount = 0.05f;               // vertical breathing, tenths of a unit
  float rotateAmount = 1.0f;              // degrees of yaw lag per unit of look input
  float lerpSpeed = 10.0f;                // rate (1/s) of easing towards the desired pose
  engine::Vec3 shootRecoil{0.0f, 0.0f, -0.3f};  // a shot's kick, tenths of a unit

  // ---- State ----
  engine::Vec3 desiredPosition{0.0f};
  engine::Quat desiredRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vec3 originalPosition{0.0f};  // local position when it starts
  engine::Vec3 originalEuler{0.0f};     // local Euler angles when it starts
  float t = 0.0f;                       // bob phase

  // Finds the references left empty, remembers the local pose, listens to the weapon's OnShoot.
  void OnStart() override;
  // Step with the capsule's speed and the movement's look input (0 for what is missing).
  void OnFixedStep() override;
  // One step of `dt` seconds at walking speed `speed` (units/s) with look input `look`.
  void Step(float dt, float speed, float look);
  // The shot's kick: the local position jumps by shootRecoil x 0.1.
  void Recoil();

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Connection shots_;
};
