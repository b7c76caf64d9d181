/*
 * Turns the hub's input record into a turn and a walk, once per physics step. OnStart fetches the
 * hub and capsule, loads the look preferences and subscribes to the sliders, whose handlers update
 * and save the same two values. MovePlayer then reads the input, has AimAssist adjust the turn,
 * rotates the body, updates the horizontal velocity and hands it to MoveController. Velocity,
 * smoothed turn and assist carry over from step to step, so each result depends on the steps
 * before it.
 */
#include "game/player/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/common/GamePrefs.h"
#include "game/player/PlayerManager.h"
#include "game/ui/PauseSlider.h"

namespace {

// Reads `key` as a float, storing `fallback` (saved at once) when it is missing.
float ReadOrStore(const char* key, float fallback) {
  engine::PrefStore& prefs = GamePrefs();
  if (prefs.HasKey(key)) return prefs.GetFloat(key);
  prefs.SetFloat(key, fallback);
  prefs.Save();
  return fallback;
}

void Store(const char* key, float value) {
  engine::PrefStore& prefs = GamePrefs();
  prefs.SetFloat(key, value);
  prefs.Save();
}

// The factor of a "moves towards" step at `rate` per second over `dt` seconds.
float Toward(float rate, float dt) { return std::min(1.0f, rate * dt); }

}  // namespace

void PlayerMovement::OnStart() {
  manager = gameObject().GetComponent<PlayerManager>();
  controller = gameObject().GetComponent<engine::CharacterController>();
  // Computed once, so a later change of speed does not move it; a speed of 6 gives 5.4.
  snapThreshold = speed - 0.6f;
  mouseSensitivity = ReadOrStore(kSensitivityKey, kDefaultSensitivity);
  mouseAcceleration = ReadOrStore(kAccelerationKey, kDefaultAcceleration);
  sensitivitySlider_ = PauseSlider::OnSensitivityChange.Connect([this](float a) { SensitivityChange(a); });
  accelerationSlider_ = PauseSlider::OnAccelerationChange.Connect([this](float a) { AccelerationChange(a); });
}

void PlayerMovement::SensitivityChange(float a) {
  mouseSensitivity = a;
  Store(kSensitivityKey, a);
}

void PlayerMovement::AccelerationChange(float a) {
  mouseAcceleration = a;
  Store(kAccelerationKey, a);
}

void PlayerMovement::OnFixedStep() {
  // MovePlayer and AimAssist use the hub without checking it, so a step without one is skipped
  // here.
  if (manager) MovePlayer(world().time().fixedDelta);
}

// Returns only the player's own turn, slowed while an enemy is in sight. The pull goes into
// curAimAssist, which MovePlayer adds afterwards, so the slow-down never scales the assist.
float PlayerMovement::AimAssist(float turn, float dt) {
  PlayerManager& hub = *manager;
  if (hub.slowDownAim) {
    turn *= slowDownMultiplier;
    if (hub.enemiesInSights.empty()) return turn;
    // The list is in squad order, so this is the first enemy found, not necessarily the nearest or
    // most central one.
    const float a = hub.enemiesInSights.front().angle;
    const bool hardlyTurning = std::abs(turn) < maxAimAssistAmount * 0.1f;
    const bool towardsEnemy = (turn > 0.0f && a > 0.0f) || (turn < 0.0f && a < 0.0f);
    // Turning away from the enemy keeps the assist reached so far.
    if (!hardlyTurning && !towardsEnemy) return turn;
    const float cone = hub.aimSlowDownAngle;
    // t runs from 0 at the cone's edge to 1 at its centre. With a cone of 30 and an enemy at 15
    // degrees, t is 0.5, so an edge strength of 1 and a centre strength of 3 give 2.
    const float t = cone > 0.0f ? std::clamp((cone - std::abs(a)) / cone, 0.0f, 1.0f) : 0.0f;
    const float strength = std::max(0.0f, aimAssistAmount + (assistWell - aimAssistAmount) * t);
    const float target = a > 0.0f ? strength : -strength;
    curAimAssist += (target - curAimAssist) * Toward(aimAssistLerp.x, dt);
  } else if (std::abs(curAimAssist) > 0.01f && std::abs(turn) > 0.01f) {
    // The assist fades only while the player turns, and goes at once when he stops.
    curAimAssist += (0.0f - curAimAssist) * Toward(aimAssistLerp.y, dt);
  } else {
    curAimAssist = 0.0f;
  }
  return turn;
}

void PlayerMovement::MovePlayer(float dt) {
  // 1. Input.
  engine::Vec2 move(0.0f);
  float look = 0.0f;
  if (const InputSystem::PlayerInputClass* record = manager->PlayerInputState().get()) {
    move = record->MoveInput();
    look = record->CameraX();
    inputDirection_ = engine::Vec3(move.x, move.y, look);
    if (look > maxAimAssistAmount) maxAimAssistAmount = look;
  }
  // 2. Wish direction on the player's own axes.
  engine::Transform& body = transform();
  // The direction is computed before the body turns below, so walking follows the facing from the
  // start of the step.
  const engine::Vec3 wish = engine::SafeNormalize(body.forward() * move.y + body.right() * move.x);
  // 3.-4. Turn request, slow-down and assist.
  const float turn = AimAssist(look * mouseSensitivity, dt);
  // 5.-6. Smoothed turn, applied per physics step.
  const float desired = turn + curAimAssist;
  // At acceleration 35 and dt 0.02 the factor is 0.7: each step closes 70 percent of the gap to
  // the desired turn.
  currentTurn =
      mouseAcceleration > 0.0f ? currentTurn + (desired - currentTurn) * Toward(mouseAcceleration, dt) : desired;
  // currentTurn is already in degrees per step, so it is not multiplied by dt.
  body.RotateAboutUp(currentTurn);
  // 7. Walking.
  engine::Vec3 h(currentVelocity.x, 0.0f, currentVelocity.z);
  const float s = glm::length(h);
  if (glm::length(move) > 0.15f) {
    // currentVelocity still holds the fall speed, but with a horizontal wish this does not change
    // which side of 90 degrees the angle falls on.
    const bool keptDirection = engine::Angle(wish, currentVelocity) < 90.0f || move.y > 0.7f;
    // With acceleration 30 and dt 0.02, a step adds 3.6 units/s at the higher response and 0.6 at
    // the lower.
    const float response = s > snapThreshold && keptDirection ? 6.0f : 1.0f;
    h += wish * acceleration * response * dt;
  } else if (s < stoppingThreshold) {
    h = engine::Vec3(0.0f);
  } else {
    // At decceleration 8 and dt 0.02 each step keeps 84 percent of the velocity. That alone would
    // only creep towards 0, which is why the threshold branch above ends it.
    h *= 1.0f - Toward(decceleration, dt);
  }
  // 8. Never faster than speed, even diagonally.
  const float length = glm::length(h);
  // Scaling the whole vector keeps its direction: a length of 8 at speed 6 is multiplied by 0.75.
  if (length > speed && length > 0.0f) h *= speed / length;
  // 9.-10. A constant fall keeps the capsule on the ground.
  currentVelocity = engine::Vec3(h.x, -kFallSpeed, h.z);
  MoveController(dt);
}

void PlayerMovement::MoveController(float d) {
  if (engine::CharacterController* capsule = controller.get()) capsule->Move(currentVelocity * d);
  else transform().SetPosition(transform().position() + currentVelocity * d);
}

void PlayerMovement::Register(engine::TypeRegistry& registry) {
  registry.Component<PlayerMovement>("PlayerMovement")
      .Field("speed", &PlayerMovement::speed)
      .Field("acceleration", &PlayerMovement::acceleration)
      .Field("decceleration", &PlayerMovement::decceleration)
      .Field("stoppingThreshold", &PlayerMovement::stoppingThreshold)
      .Field("aimAssistAmount", &PlayerMovement::aimAssistAmount)
      .Field("assistWell", &PlayerMovement::assistWell)
      .Field("aimAssistLerp", &PlayerMovement::aimAssistLerp)
      .Field("maxAimAssistAmount", &PlayerMovement::maxAimAssistAmount)
      .Field("slowDownMultiplier", &PlayerMovement::slowDownMultiplier)
      .Method("SensitivityChange", &PlayerMovement::SensitivityChange)
      .Method("AccelerationChange", &PlayerMovement::AccelerationChange);
}
