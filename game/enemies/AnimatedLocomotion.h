#pragma once
// AnimatedLocomotion: the body of a squad enemy. The AI writes requests (move along
// moveDirection at speed, face lookDirection, shoot, aim, throw); every frame this component
// turns them into the animation parameters "Speed", "WalkAngle", "Turn" (and the trigger
// "Grenade" when throwing), direct turns of the body, the aim component's target and the
// weapon's `shooting` flag. The animation's root motion then moves the body through its
// character controller and turns it by the animator's angular velocity (degrees per second)
// times the frame time, so a turn covers the same angle at any frame rate.
// Runs in EnemyUpdateOrder::kLocomotion, after perception and the state machines.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/enemies/LocomotionRequests.h"

namespace engine {
class Animator;
class BodyAim;
class CharacterController;
class NavigationAgent;
class RigidBody;
class Transform;
class TypeRegistry;
}  // namespace engine

class Weapon;

class AnimatedLocomotion : public engine::Component, public SquadAI::LocomotionRequests {
 public:
  static constexpr float kFireSpeedLimit = 7.5f;  // no shots at or above this "Speed"
  static constexpr float kAvoidSpeed = 4.0f;      // "Speed" while local avoidance moves the body
  static constexpr float kGroundPress = -9.0f;    // vertical part of every root-motion move
  static constexpr float kExtraForceRange = 12.0f;  // longer throws log "Extra FORCE"

  // ---- Settings ----
  engine::Ref<engine::CharacterController> characterController;  // moved by the root motion
  engine::Ref<engine::Animator> anim;                            // receives the parameters
  engine::Ref<engine::BodyAim> aim;                              // target set while aiming, cleared otherwise
  engine::Ref<engine::Transform> weaponMuzzle;                   // how far the gun points off the target
  engine::Ref<engine::Transform> raycaster;                      // direction of the shots; turned at aimTarget
  float aimAssistSpeed = 0.0f;                                   // fraction per second; <= 0 looks straight at it
  float turnSpeed = 180.0f;                                      // direct turning, degrees per second
  float angleThreshold = 4.0f;                                   // dead band of turning on the spot, degrees
  float animatorLerpSpeed = 5.0f;                                // smoothing of "Turn", per second
  engine::Ref<Weapon> weapon;                                    // default: the first Weapon among the children
  engine::Vec3 grenadeOffset{0.0f, 1.5f, 0.5f};                  // release point: x right, y up, z forward
  // The launch: its direction rises at the slope of y (up) over x (toward the target), and its
  // length is the strongest throw's speed. The speed is solved per throw so the grenade comes
  // down at the player's feet (its body's gravity and drag); farther targets fall short.
  engine::Vec2 grenadeForce{10.0f, 4.0f};
  float grenadeDelay = 0.5f;                                     // throw animation start to release, seconds
  float grenadeCooldown = 0.5f;                                  // release to the end of the throw, seconds
  engine::Ref<engine::RigidBody> grenadeTemplate;                // spawned at the release; none: nothing flies

  // ---- Requests (written by the AI every frame) ----
  bool move = false;
  bool lookWhereMoving = false;
  engine::Vec3 moveDirection{0.0f};  // world space, any length; zero: no direction
  engine::Vec3 lookDirection{0.0f};  // world space
  float speed = 0.0f;                // in "Speed" units
  bool shootPlayer = false;
  bool moveOverride = false;  // a keep-clear zone walks the body: speed is not reset

  // ---- State ----
  engine::Ref<engine::NavigationAgent> navigation;  // the body's agent, taken at start
  engine::Ref<engine::Transform> aimTarget;         // the object tagged "AimTarget", at start
  bool t = false;                                   // the turn request (see turn())
  float desiredSpeed = 0.0f;
  float currentSpeed = 0.0f;
  double aimSwitchOff = 0.0;  // level time after which aiming counts as stopped
  double aimSwitchOn = 0.0;   // level time from which the enemy may count as lined up
  bool linedUp = false;
  bool interrupt = false;  // a throw runs: no moves, turns, aim, fire (or AI transitions)
  bool turningOnSpot = false;
  bool avoiding = false;  // this frame the body walks only for local avoidance

  bool turn() const { return t; }
  // Clearing a set turn request first sets "Turn" to 0.
  void SetTurn(bool value) override;

  // Aims at aimTarget for this frame and updates linedUp: aiming is continuous while calls
  // come less than 0.2 s apart, and lined up once it has lasted 0.3 s with the player within
  // 6.4 units or the muzzle within 36 degrees of the target. Nothing without a target or player.
  void AimAt(const engine::Transform* player);
  // Walks along moveDirection. Facing it (lookWhereMoving): more than 45 degrees off stops and
  // turns on the spot; more than 20 off at a speed above 4 walks at 3 while turning directly;
  // else walks at `speed`. Strafing: "WalkAngle" is the angle off the body's forward.
  void Move();
  // Strafes toward direction.xyz at speed w (keep-clear zones).
  void Move(const engine::Vec4& directionAndSpeed);
  void ResetWalkAngle() override;
  // Walks along the agent's desired velocity at kAvoidSpeed.
  void MoveWithNav();
  // Turns toward lookDirection: on the spot by animation (standing, or byAnimation), else
  // directly at turnSpeed.
  void Turn(bool byAnimation);
  // Sets interrupt and runs the throw: turn to the player, "Grenade", release, cooldown.
  void ThrowGrenade(engine::Transform* player) override;

  // ---- LocomotionRequests: the AI's requests, taken in this frame's update ----
  void SetMove(bool value) override { move = value; }
  void SetMoveDirection(const engine::Vec3& direction) override { moveDirection = direction; }
  engine::Vec3 MoveDirection() const override { return moveDirection; }
  void SetSpeed(float value) override { speed = value; }
  // Facing the walking direction also resets "WalkAngle" (the branch of Move that faces it leaves
  // the strafe angle as it was): a body last strafed or sidestepped by avoidance at 180 degrees
  // would walk backwards, away from where it faces and is sent.
  void SetLookWhereMoving(bool look) override {
    lookWhereMoving = look;
    if (look) ResetWalkAngle();
  }
  void SetLookDirection(const engine::Vec3& direction) override { lookDirection = direction; }
  void SetShootPlayer(bool shoot) override { shootPlayer = shoot; }
  void AimAt(engine::Transform& player) override { AimAt(&player); }
  bool Interrupted() const override { return interrupt; }
  bool MoveOverride() const override { return moveOverride; }

  void OnStart() override;
  void OnUpdate() override;
  int UpdateGroup() const override;
  bool HandlesRootMotion() const override { return true; }
  void OnRootMotion() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Routine ThrowGrenadeSequence(engine::Ref<engine::Transform> player);
  // The grenadeForce launch from `from` that comes down at `to` (see grenadeForce).
  engine::Vec3 LaunchVelocity(const engine::RigidBody& grenade, const engine::Vec3& from, const engine::Vec3& to) const;
  float TurnParameter() const;
  void SetParameter(const char* name, float value);
  void TurnBodyToward(float signedAngle, float maxDegrees);
  float FrameDelta() const;
  double Now() const;
};
