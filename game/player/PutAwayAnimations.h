#pragma once
// PutAwayAnimations: the take-out and put-away swing of a first-person weapon model. On a
// take-out the model snaps to the holstered angles and swings into its normal pose, and is
// forced there putAwayTime seconds later whatever the swing reached; on a put-away it snaps to
// the normal pose and swings towards the holstered angles. The swing moves the model's local
// rotation every physics step by the factor min(1, putAwaySpeed x step) of what is left.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class Weapon;

class PutAwayAnimations : public engine::Component {
 public:
  static constexpr int kTakingOut = 1;
  static constexpr int kPuttingAway = -1;
  static constexpr int kAtRest = 0;

  // ---- Settings ----
  engine::Ref<Weapon> weapon;                      // the weapon whose take-outs and put-aways swing this model
  engine::Vec3 awayRotation{40.0f, -25.0f, 0.0f};  // holstered local Euler angles, degrees
  float putAwaySpeed = 0.1f;                       // swing rate, 1/s
  float putAwayTime = 0.5f;                        // seconds after a take-out when the pose is forced to normal

  // ---- State ----
  engine::Vec3 normalRotation{0.0f};                  // local Euler angles at creation
  engine::Quat normalRot{1.0f, 0.0f, 0.0f, 0.0f};     // normalRotation as a rotation
  engine::Quat awayRot{1.0f, 0.0f, 0.0f, 0.0f};       // awayRotation as a rotation
  int state = kAtRest;                                // kTakingOut, kPuttingAway or kAtRest

  // Listener of the weapon's OnTakeOut: holstered pose, swing in, ResetPosition after putAwayTime.
  void OnTakeOutGun();
  // Listener of the weapon's OnPutAway: normal pose, swing out.
  void OnPutAwayGun();
  // Normal pose, at rest.
  void ResetPosition();

  // Takes the normal pose and listens to the weapon (without a weapon the model never swings).
  void OnCreate() override;
  // One step of the swing.
  void OnFixedStep() override;
  void OnDestroyed() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Connection takeOuts_, putAways_;
};
