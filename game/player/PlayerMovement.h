#pragma once
// PlayerMovement: walks and turns the player from the hub's input record once per physics step,
// on the character capsule of the same scene object. Walking accelerates and decelerates, six
// times faster while running on in roughly the same direction; turning is about the vertical
// axis only, scaled by the look sensitivity and smoothed by the look acceleration (preferences
// "Sensitivity" and "Acceleration"). While an enemy is in the player's sights the turn is slowed
// and an aim assist pulls towards the first one. There is no freeze here: a frozen record carries
// no movement but still the look, so a frozen player stands still and can turn.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"

namespace engine {
class TypeRegistry;
}

class PlayerManager;

class PlayerMovement : public engine::Component {
 public:
  // Preference keys and their first-run values.
  static constexpr const char* kSensitivityKey = "Sensitivity";
  static constexpr const char* kAccelerationKey = "Acceleration";
  static constexpr float kDefaultSensitivity = 4.0f;
  static constexpr float kDefaultAcceleration = 35.0f;
  // Constant fall speed (units/s) that keeps the capsule on the ground; there is no jump.
  static constexpr float kFallSpeed = 10.0f;

  // ---- Settings ----
  float speed = 6.0f;                      // top walking speed, units/s; lowered by the healing gun during a heal
  float acceleration = 30.0f;              // walking acceleration, units/s^2
  float decceleration = 8.0f;              // rate (1/s) at which the velocity dies away without input
  float stoppingThreshold = 0.2f;          // below this horizontal speed without input the player stops dead
  float aimAssistAmount = 0.0f;            // assist strength at the edge of the sight cone, degrees per step
  float assistWell = 0.0f;                 // assist strength at the centre of the cone, degrees per step
  engine::Vec2 aimAssistLerp{0.0f, 0.0f};  // x: build-up rate (1/s); y: die-away rate (1/s)
  float maxAimAssistAmount = 0.0f;         // the largest look input seen so far (content gives the start)
  float slowDownMultiplier = 1.0f;         // factor on the player's own turn while an enemy is in sight

  // ---- State ----
  engine::Ref<PlayerManager> manager;                   // the hub on the same object, taken when starting
  engine::Ref<engine::CharacterController> controller;  // the capsule, taken when starting
  engine::Vec3 currentVelocity{0.0f};                   // units/s; its vertical part is -kFallSpeed after a step
  float currentTurn = 0.0f;                             // smoothed turn, degrees per physics step
  float snapThreshold = 0.0f;                           // speed - 0.6, when starting
  float mouseSensitivity = kDefaultSensitivity;         // preference "Sensitivity"
  float mouseAcceleration = kDefaultAcceleration;       // preference "Acceleration"; <= 0 turns smoothing off
  float curAimAssist = 0.0f;                            // present assist, degrees per step, positive turns right

  // The last step's input: x strafe, y forward, z look.
  engine::Vec3 InputDirection() const { return inputDirection_; }

  // Sets the sensitivity and stores it under "Sensitivity" (saved at once).
  void SensitivityChange(float a);
  // Sets the look acceleration and stores it under "Acceleration" (saved at once).
  void AccelerationChange(float a);

  // One movement step of `updateDeltaTime` seconds (see PlayerMovement.cpp for the order).
  void MovePlayer(float updateDeltaTime);
  // Moves the capsule by currentVelocity * d (the transform without a capsule).
  void MoveController(float d);

  // Takes the hub and the capsule, the snap threshold, and the look preferences (writing the
  // defaults on a first run), and listens to the look sliders (PauseSlider's static events)
  // until the component goes.
  void OnStart() override;
  // MovePlayer with the physics step, when there is a hub.
  void OnFixedStep() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  float AimAssist(float turn, float dt);

  engine::Vec3 inputDirection_{0.0f};
  engine::Connection sensitivitySlider_;
  engine::Connection accelerationSlider_;
};
