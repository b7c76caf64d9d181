#pragma once
// BigRobot: the heavy robot's hand-made controller. It walks at the player with its navigation
// agent (root motion moves the body), turns on the spot by animation until it faces him within
// 15 degrees, then fires both guns while it closes in, stands once within 12 units and uses its
// eye weapon within 2.5. Turning more than 50 degrees off sends it back to turning on the spot.
// Losing sight for 6 s makes it lose the player: it holds fire and walks at him again.
// Every aim solver follows the child "Targeting", which glides toward the frame's aim point.
//
// Animation parameters: "Walk", "Backup" (bools), "Turn" (signed degrees to the player) and
// "Standing" (bool): true while the robot holds its ground (RotateToPlayer, Stand), false while
// its feet travel (MoveToPlayer, Backup). The robot's animation controller leaves its walking
// clips at once on "Standing", so a robot that stops never slides on with walking root motion.
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "game/ai/CustomAIController.h"

namespace engine {
class Animator;
class AudioSource;
class BodyAim;
class CharacterController;
class Transform;
}  // namespace engine

class Weapon;

namespace SquadAI {

class BigRobot : public CustomAIController {
 public:
  static constexpr double kStartBlindSeconds = 3.0;  // no sight before this long after creation
  static constexpr double kLoseSeconds = 6.0;        // sight lost this long: the player is lost
  static constexpr float kRange = 12.0f;             // closer than this while lined up: stand
  static constexpr float kEyeRange = 2.5f;           // closer than this: the eye weapon fires
  static constexpr double kEyeDelay = 2.0;           // eye weapon only this long past the grace stamp
  static constexpr float kLineUpAngle = 15.0f;       // facing within this: lined up
  static constexpr float kLoseLineUpAngle = 50.0f;   // facing beyond this: turn on the spot again
  static constexpr float kLookAhead = 30.0f;         // idle aim point this far ahead
  static constexpr float kAimDrop = 0.5f;            // aim this far below the player's origin
  static constexpr float kTargeterSpeed = 14.0f;     // fraction of the way per second
  static constexpr float kGroundPress = -9.0f;       // vertical part of every root-motion move
  static constexpr const char* kStandingParameter = "Standing";

  // ---- Settings ----
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::CharacterController> controller;  // moved by the root motion
  engine::Ref<Weapon> secondWeapon;                     // optional; fires with the main weapon
  engine::Ref<Weapon> eyeWeapon;                        // optional close-range weapon
  std::vector<engine::Ref<engine::BodyAim>> aimControllers;  // all aimed at targeter
  engine::Ref<engine::AudioSource> stepSource;               // its clip is the footstep

  // ---- State ----
  engine::Ref<engine::Transform> targeter;  // the child "Targeting", made at creation
  bool canSeePlayer = false;
  bool lostPlayer = true;
  double loseTime = 0.0;
  bool inRange = false;
  bool linedUp = false;
  bool gunsFire = false;  // this frame's decision for the main and second weapon
  bool eyeFires = false;  // this frame's decision for the eye weapon

  BigRobot() = default;
  BigRobot(const BigRobot& other);

  // Navigation agent and animation operations.
  void MoveToPlayer();
  void RotateToPlayer();
  void Stand();
  void Backup();
  // Plays the footstep (animation event).
  void Step();

  void OnCreate() override;
  void OnUpdate() override;
  bool HandlesRootMotion() const override { return true; }
  // Moves the character controller by the animation's displacement (pressed to the ground) and
  // turns the body by the animation's rotation of the frame.
  void OnRootMotion() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Vec3 LookAheadPoint(const engine::Vec3& playerPosition) const;
  void SetBool(const char* name, bool value);
  void SetFloat(const char* name, float value);
};

}  // namespace SquadAI
