#pragma once
// A headless level with physics for the player's own components: a floor, the player (tag
// "Player", a 1.8 m capsule, the hub and the movement), walls, enemies on a squad manager's list
// and weapon pickups, with frames on the fixed step or single physics steps.
#include <gtest/gtest.h>

#include <string>

#include "PhysicsLevelTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RegisterRender.h"
#include "engine/pool/RegisterPool.h"
#include "game/ai/AIController.h"
#include "game/ai/AIManager.h"
#include "game/ai/RegisterAi.h"
#include "game/common/RegisterCommon.h"
#include "game/economy/RegisterEconomy.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMovement.h"
#include "game/player/RegisterPlayer.h"
#include "game/player/WeaponPickup.h"
#include "game/session/RegisterSession.h"

namespace player_testing {

constexpr int kDefaultLayer = 0;
constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;
constexpr int kPickupLayer = 11;

class PlayerTest : public PhysicsLevelTest {
 protected:
  PlayerTest() {
    RegisterCommonTypes(registry);
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterRenderTypes(registry);
    engine::RegisterPoolTypes(registry);
    RegisterSessionTypes(registry);
    RegisterEconomyTypes(registry);
    RegisterPlayerTypes(registry);
    SquadAI::RegisterAiTypes(registry);
    world.CreateScene("Arena", 1);
    Box(engine::Vec3(0.0f, -0.5f, 0.0f), engine::Vec3(200.0f, 1.0f, 200.0f));  // the floor, top at 0
    squad = &world.CreateObject("squad").AddComponent<SquadAI::AIManager>();
  }

  // The player standing at `position` facing +z: capsule, hub, movement (settings from the
  // arguments, before the start).
  engine::GameObject& Player(const engine::Vec3& position = engine::Vec3(0.0f)) {
    engine::GameObject& object = world.CreateObject("Player");
    object.SetActive(false);
    object.SetTag("Player");
    object.SetLayer(kPlayerLayer);
    object.transform().SetPosition(position);
    auto& capsule = object.AddComponent<engine::CharacterController>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = engine::Vec3(0.0f, 0.9f, 0.0f);
    hub = &object.AddComponent<PlayerManager>();
    hub->aimSlowDownAngle = 30.0f;
    hub->aimAssistMask = engine::LayerMask{(1u << kDefaultLayer) | (1u << kEnemyLayer)};
    movement = &object.AddComponent<PlayerMovement>();
    movement->speed = 6.0f;
    movement->acceleration = 25.0f;
    movement->decceleration = 10.0f;
    object.SetActive(true);
    return object;
  }
  // A static box of `size` centred at `position` on the Default layer.
  engine::GameObject& Box(const engine::Vec3& position, const engine::Vec3& size) {
    engine::GameObject& object = world.CreateObject("box");
    object.SetActive(false);
    object.transform().SetPosition(position);
    object.AddComponent<engine::BoxCollider>().size = size;
    object.SetActive(true);
    return object;
  }
  // An enemy standing at `position` (a 1.8 m capsule tagged "Enemy"), on the squad's list.
  engine::GameObject& Enemy(const engine::Vec3& position) {
    engine::GameObject& object = world.CreateObject("enemy");
    object.SetActive(false);
    object.SetTag("Enemy");
    object.SetLayer(kEnemyLayer);
    object.transform().SetPosition(position);
    auto& body = object.AddComponent<engine::CapsuleCollider>();
    body.radius = 0.4f;
    body.height = 1.8f;
    body.center = engine::Vec3(0.0f, 0.9f, 0.0f);
    squad->AISquad.emplace_back(&object.AddComponent<SquadAI::AIController>());
    object.SetActive(true);
    return object;
  }
  // A weapon pickup of `kind` at `position`: a trigger sphere of radius 1 tagged "WeaponDrop".
  WeaponPickup& Pickup(const engine::Vec3& position, WeaponNames kind = WeaponNames::AssaultRifle, int clip = 20,
                       int reserve = 60) {
    engine::GameObject& object = world.CreateObject("pickup");
    object.SetActive(false);
    object.SetTag("WeaponDrop");
    object.SetLayer(kPickupLayer);
    object.transform().SetPosition(position);
    auto& trigger = object.AddComponent<engine::SphereCollider>();
    trigger.radius = 1.0f;
    trigger.isTrigger = true;
    auto& pickup = object.AddComponent<WeaponPickup>();
    pickup.weaponType = kind;
    pickup.ammoInClip = clip;
    pickup.ammo = reserve;
    object.SetActive(true);
    return pickup;
  }
  // Frames of exactly one physics step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Tick(world.time().fixedDelta);
  }
  InputSystem::PlayerInputClass& Record() { return *hub->PlayerInputState(); }

  SquadAI::AIManager* squad = nullptr;
  PlayerManager* hub = nullptr;
  PlayerMovement* movement = nullptr;
};

}  // namespace player_testing
