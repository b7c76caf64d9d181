#pragma once
// ComponentBlackboard: the components through which an enemy's state routines act (navigation
// agent, locomotion, weapon, health, state machine manager), filled in the enemy template except
// where noted, and the small operations the states share. References are non-owning.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavigationAgent.h"
#include "game/enemies/LocomotionRequests.h"
#include "game/common/Delegates.h"

#include <span>

class Health;
class Weapon;

namespace engine {
class TypeRegistry;
}

namespace SquadAI {

class AIController;
class AIStatemachineManager;

struct ComponentBlackboard {
  static constexpr int kWalkingPriority = 70;  // avoidance priority while walking a path
  static constexpr int kIdlePriority = 30;     // avoidance priority after stopping

  engine::Ref<engine::NavigationAgent> navigation;  // plans only; the locomotion moves the body
  engine::Ref<engine::GameObject> aiObject;         // the body whose transform the states use
  // The body's locomotion: a component of the enemy's tree, found by the controller at creation
  // when not set; it lives as long as the enemy's body.
  LocomotionRequests* locomotion = nullptr;
  engine::Ref<Weapon> weapon;
  engine::Ref<AIController> controller;                    // set by the controller at creation
  engine::Ref<Health> aiHealth;                            // may be empty
  engine::Ref<AIStatemachineManager> stateMachineManager;  // set by the controller at creation
  engine::Ref<engine::Transform> weaponSpawner;            // the muzzle, copied from the weapon on first use
  ActionDelegate OnAdvance;                                // raised by AdvanceState; the manager listens

  ComponentBlackboard() = default;
  // Copying (a template into a spawned enemy) copies the references but not the locomotion,
  // which belongs to the original's body; the copy's OnAdvance starts without listeners.
  ComponentBlackboard(const ComponentBlackboard& other);
  ComponentBlackboard& operator=(const ComponentBlackboard& other);

  void ShootPlayer();
  void StopShootingPlayer();
  // Aims at the player once the muzzle is known; the first call only learns the muzzle.
  void AimAtPlayer(engine::Transform& player);
  // Steers the locomotion along the agent's desired velocity; false when off the mesh.
  bool Navigate();
  // Lowers the avoidance priority and clears the agent's stopped flag; does not halt the body.
  void StopNavigating();
  // Tells the machine that the running state has finished.
  void AdvanceState();
  // Copies the positions into the controller's blackboard positionBuffer from slot 0 on (at most
  // its size); nothing without a controller.
  void SetWaypoints(std::span<const engine::Vec3> positions) const;

  static void Register(engine::TypeRegistry& registry);
};

}  // namespace SquadAI
