#pragma once
// PlayerManager: the hub on the player's scene object (tag "Player"). It owns the input record
// that the input source writes and movement and weapons read, keeps the player's camera, notices
// the weapon pickup the player stands in and announces it (OnNearPickup), keeps a per-kind
// ammunition inventory, and runs a sight pass without end that lists the enemies in the player's
// sights for the movement's aim slow-down and assist.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Settings.h"
#include "engine/render/Camera.h"
#include "game/common/Delegates.h"
#include "game/common/PlayerInputClass.h"
#include "game/player/AimAssistEnemy.h"
#include "game/player/AmmoType.h"

namespace engine {
class TypeRegistry;
}

class WeaponPickup;

class PlayerManager : public engine::Component {
 public:
  // The pickup the player stands in.
  using PickupEvent = engine::Event<WeaponPickup&>;

  // Raised every physics step while the player stands in a pickup's trigger, with that pickup.
  // The weapon manager listens; the hub drops every listener when it is destroyed.
  inline static PickupEvent OnNearPickup;

  // Raised by an explosion whose reach takes in this player, after its hit (if any), with its
  // strength at the player: 1 within its inner radius, farDamage / closeDamage beyond.
  FloatDelegate OnExplosionNearby;
  // Raised when an enemy dies of a hit the player dealt.
  ActionDelegate OnEnemyKilled;

  // ---- Settings ----
  float aimSlowDownAngle = 30.0f;   // degrees: half-width of the sight cone
  engine::LayerMask aimAssistMask;  // layers of the sight line test

  // ---- State ----
  engine::Ref<WeaponPickup> currentPickup;            // the pickup whose trigger the player last entered
  std::array<int, kAmmoTypeCount> playerInventory{};  // rounds per AmmoType; all 0 at creation
  std::vector<AimAssistEnemy> enemiesInSights;        // found by the last completed sight pass, squad order
  bool checkingEnemiesInSights = false;               // a sight pass is running
  bool slowDownAim = false;                           // the last completed pass found an enemy in sight

  // The input record, made at creation; shared with the input source that writes it.
  const std::shared_ptr<InputSystem::PlayerInputClass>& PlayerInputState() const { return inputState_; }
  void SetPlayerInputState(std::shared_ptr<InputSystem::PlayerInputClass> state) { inputState_ = std::move(state); }
  // The first camera among the player's children, taken at creation; may be null.
  engine::Camera* PlayerCamera() const { return playerCamera_.get(); }
  // currentPickup; null once that pickup is destroyed or is being destroyed.
  WeaponPickup* GetPickup() const;

  // ---- Ammunition inventory (index = AmmoType) ----
  // Removes up to `amount` rounds (never below 0) and returns how many went.
  int TakeAmmo(AmmoType ammoType, int amount);
  void AddAmmo(AmmoType ammoType, int amount);
  void SetAmmo(AmmoType ammoType, int amount);
  int GetAmmoRemaining(AmmoType ammoType) const;

  // Creation: a new, empty input record; the first camera among the children.
  void OnCreate() override;
  // Starts a sight pass when none is running.
  void OnUpdate() override;
  // Deactivation stops the running pass; the next frame after reactivation starts a new one.
  void OnDisable() override { checkingEnemiesInSights = false; }
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  // Drops every listener of OnNearPickup.
  void OnDestroyed() override;

  static void Register(engine::TypeRegistry& registry);

  // One sight pass: every squad member within aimSlowDownAngle of the player's forward whose
  // line from the player's eyes (his camera; without one, 1 unit above his feet) to 1 unit above
  // the enemy's position first meets a collider tagged "Enemy" joins the new list; each enemy in the cone costs one frame, those outside
  // none. The new list then replaces enemiesInSights whole and sets slowDownAim.
  engine::Routine UpdateEnemiesInSight();
  // The pass in steps (what the routine runs): Begin copies the squad and starts an empty list;
  // each Continue is one frame's work, up to and including the next enemy in the cone, and
  // returns true while the pass must wait a frame; the call that reaches the end publishes the
  // list and returns false.
  void BeginSightPass();
  bool ContinueSightPass();

 private:
  std::shared_ptr<InputSystem::PlayerInputClass> inputState_;
  engine::Ref<engine::Camera> playerCamera_;
  // Buffers of the running pass, kept so a steady pass allocates nothing.
  std::vector<engine::Ref<engine::GameObject>> passSquad_;
  std::vector<AimAssistEnemy> passFound_;
  std::size_t passNext_ = 0;  // the next squad entry the pass examines
  bool passFoundAny_ = false;
};
