#pragma once
// PlayerWeaponAnimations: plays the weapon model's reload animation (trigger "Reload") on every
// reload of its weapon and resets it (trigger "Reset") on every take-out and put-away. During a
// reload the animation's events move the magazine into the hand and back.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class TypeRegistry;
}

class Weapon;

class PlayerWeaponAnimations : public engine::Component {
 public:
  engine::Ref<Weapon> weapon;                // empty: the weapon among this object's parents
  engine::Ref<engine::Animator> controller;  // the model's animator
  engine::Ref<engine::Transform> magazine;   // optional: the magazine model
  engine::Ref<engine::Transform> hand;       // the hand that holds the magazine during a reload

  // Finds the weapon, listens to its events, remembers the magazine's place (logs "CLIP").
  void OnStart() override;
  // Puts the magazine back on the gun if it was left in the hand.
  void OnEnable() override;

  // Trigger "Reload" on the animator.
  void OnReload();
  // Trigger "Reset" on the animator.
  void ResetAnim();
  // Parents the magazine to the hand, keeping its world pose.
  void ClipToHand();
  // Parents the magazine back to its own parent at its original local pose.
  void ClipToRoot();

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Ref<engine::Transform> clipRoot_;
  engine::Vec3 originalClipPosition_{0.0f};
  engine::Quat originalClipRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Connection reloads_, takeOuts_, putAways_;
};
