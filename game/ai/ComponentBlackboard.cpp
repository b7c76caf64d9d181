/*
 * Gives the state routines their shared actions: shooting, aiming, walking, handing over waypoints
 * and reporting completion. They work through references that may be empty, in which case the part
 * that needs them is skipped. Navigate and StopNavigating switch the agent between its two
 * avoidance priorities.
 */
#include "game/ai/ComponentBlackboard.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "game/ai/AIBlackboard.h"
#include "game/ai/AIController.h"
#include "game/player/Health.h"
#include "game/player/Weapon.h"

namespace SquadAI {

ComponentBlackboard::ComponentBlackboard(const ComponentBlackboard& other)
    : navigation(other.navigation),
      aiObject(other.aiObject),
      weapon(other.weapon),
      controller(other.controller),
      aiHealth(other.aiHealth),
      stateMachineManager(other.stateMachineManager),
      weaponSpawner(other.weaponSpawner) {}

ComponentBlackboard& ComponentBlackboard::operator=(const ComponentBlackboard& other) {
  // Without this check a self-assignment would wipe the object's own locomotion below.
  if (this == &other) return *this;
  navigation = other.navigation;
  aiObject = other.aiObject;
  // The old pointer is dropped too, so locomotion must be found again after assigning. OnAdvance
  // is not touched: the target keeps the listeners it had.
  locomotion = nullptr;
  weapon = other.weapon;
  controller = other.controller;
  aiHealth = other.aiHealth;
  stateMachineManager = other.stateMachineManager;
  weaponSpawner = other.weaponSpawner;
  return *this;
}

void ComponentBlackboard::ShootPlayer() {
  if (locomotion) locomotion->SetShootPlayer(true);
}

void ComponentBlackboard::StopShootingPlayer() {
  if (locomotion) locomotion->SetShootPlayer(false);
}

void ComponentBlackboard::AimAtPlayer(engine::Transform& player) {
  // While the muzzle is unknown, the call only tries to fetch it from the weapon, so aiming starts
  // with a later call.
  if (weaponSpawner) {
    if (locomotion) locomotion->AimAt(player);
    return;
  }
  if (Weapon* gun = weapon.get()) weaponSpawner = gun->spawner;
}

bool ComponentBlackboard::Navigate() {
  engine::NavigationAgent* agent = navigation.get();
  if (!agent) return false;
  // Set before the mesh check, so an agent off the mesh gets the walking priority although the
  // call returns false.
  agent->avoidancePriority = kWalkingPriority;
  if (!agent->IsOnNavMesh()) return false;
  if (agent->isStopped()) agent->SetStopped(false);
  if (locomotion) {
    // Only the direction is handed over, not the agent's speed.
    locomotion->SetMoveDirection(engine::SafeNormalize(agent->desiredVelocity()));
    locomotion->SetMove(true);
  }
  return true;
}

void ComponentBlackboard::StopNavigating() {
  engine::NavigationAgent* agent = navigation.get();
  if (!agent) return;
  agent->SetStopped(false);
  agent->avoidancePriority = kIdlePriority;
}

void ComponentBlackboard::AdvanceState() {
  if (!OnAdvance.empty()) OnAdvance();
}

void ComponentBlackboard::SetWaypoints(std::span<const engine::Vec3> positions) const {
  AIController* owner = controller.get();
  if (!owner || !owner->Blackboard()) return;
  auto& buffer = owner->Blackboard()->positionBuffer;
  // The smaller size wins: with a buffer of three slots, five positions would store the first
  // three, while two would leave the third slot unchanged.
  const std::size_t count = std::min(positions.size(), buffer.size());
  std::copy_n(positions.begin(), count, buffer.begin());
}

void ComponentBlackboard::Register(engine::TypeRegistry& registry) {
  // The members left out are found, copied or connected at run time.
  registry.Record<ComponentBlackboard>("ComponentBlackboard")
      .Field("navigation", &ComponentBlackboard::navigation)
      .Field("aiObject", &ComponentBlackboard::aiObject)
      .Field("weapon", &ComponentBlackboard::weapon)
      .Field("aiHealth", &ComponentBlackboard::aiHealth);
}

}  // namespace SquadAI
