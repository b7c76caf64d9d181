#include "game/player/PlayerManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/common/GameMath.h"
#include "game/player/SquadSightLinks.h"
#include "game/player/WeaponPickup.h"

namespace {

constexpr const char* kPickupTag = "WeaponDrop";
constexpr const char* kEnemyTag = "Enemy";
// The sight line ends this far above the enemy's feet (its position), at its chest.
const engine::Vec3 kAimPointAboveEnemy(0.0f, 1.0f, 0.0f);

int Index(AmmoType type) { return std::clamp(static_cast<int>(type), 0, kAmmoTypeCount - 1); }

}  // namespace

void PlayerManager::OnCreate() {
  inputState_ = std::make_shared<InputSystem::PlayerInputClass>();
  playerCamera_ = gameObject().GetComponentInChildren<engine::Camera>(true);
}

WeaponPickup* PlayerManager::GetPickup() const {
  WeaponPickup* pickup = currentPickup.get();
  // A pickup taken in this frame still exists until the frame ends; it is already gone for the player.
  if (!pickup || pickup->destroyPending() || pickup->gameObject().destroyPending()) return nullptr;
  return pickup;
}

void PlayerManager::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag() == kPickupTag) currentPickup = other.gameObject().GetComponent<WeaponPickup>();
}

void PlayerManager::OnTriggerStay(engine::Collider& other) {
  if (other.gameObject().tag() != kPickupTag || OnNearPickup.empty()) return;
  if (WeaponPickup* pickup = GetPickup()) OnNearPickup(*pickup);
}

void PlayerManager::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().tag() == kPickupTag) currentPickup.Reset();
}

void PlayerManager::OnDestroyed() { OnNearPickup.Clear(); }

int PlayerManager::TakeAmmo(AmmoType ammoType, int amount) {
  int& held = playerInventory[Index(ammoType)];
  const int taken = std::clamp(amount, 0, std::max(held, 0));
  held -= taken;
  return taken;
}

void PlayerManager::AddAmmo(AmmoType ammoType, int amount) { playerInventory[Index(ammoType)] += amount; }

void PlayerManager::SetAmmo(AmmoType ammoType, int amount) { playerInventory[Index(ammoType)] = amount; }

int PlayerManager::GetAmmoRemaining(AmmoType ammoType) const { return playerInventory[Index(ammoType)]; }

void PlayerManager::OnUpdate() {
  if (checkingEnemiesInSights) return;
  checkingEnemiesInSights = true;
  StartRoutine(UpdateEnemiesInSight());
}

engine::Routine PlayerManager::UpdateEnemiesInSight() {
  BeginSightPass();
  while (ContinueSightPass()) co_await engine::NextFrame{};
}

void PlayerManager::BeginSightPass() {
  passFound_.clear();
  passFoundAny_ = false;
  passNext_ = 0;
  // A copy, so enemies dying during the pass do not disturb it.
  passSquad_.clear();
  SquadSightLinks::Current().CopySquad(passSquad_);
  // Room for every member, so the pass never grows the list on its way (either of the two
  // buffers, which swap at every pass's end, reaches the squad's size once).
  passFound_.reserve(passSquad_.size());
}

bool PlayerManager::ContinueSightPass() {
  while (passNext_ < passSquad_.size()) {
    engine::GameObject* enemy = passSquad_[passNext_++].get();
    if (!enemy) continue;
    const engine::Vec3 aimPoint = enemy->transform().position() + kAimPointAboveEnemy;
    // The player's position is his feet: the line starts at his eyes (the camera), so low cover
    // in front of him does not hide what he sees over it; without a camera, at chest height.
    const engine::Camera* eyes = playerCamera_.get();
    const engine::Vec3 from = eyes ? eyes->transform().position() : transform().position() + kAimPointAboveEnemy;
    const float angle = gamemath::SignedAngleAboutUp(transform().forward(), aimPoint - from);
    if (std::abs(angle) >= aimSlowDownAngle) continue;
    if (engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(world())) {
      const std::optional<engine::RaycastHit> hit = physics->LineTest(from, aimPoint, aimAssistMask);
      // Any enemy's collider first on the line counts: one enemy in front of another is in sight too.
      if (hit && hit->gameObject().tag() == kEnemyTag) {
        passFound_.push_back(AimAssistEnemy{engine::Ref<engine::GameObject>(enemy), angle});
        passFoundAny_ = true;
      }
    }
    return true;  // one enemy in the cone per frame
  }
  slowDownAim = passFoundAny_;
  enemiesInSights.swap(passFound_);
  checkingEnemiesInSights = false;
  return false;
}

void PlayerManager::Register(engine::TypeRegistry& registry) {
  registry.Component<PlayerManager>("PlayerManager")
      .Field("aimSlowDownAngle", &PlayerManager::aimSlowDownAngle)
      .Field("aimAssistMask", &PlayerManager::aimAssistMask);
}
