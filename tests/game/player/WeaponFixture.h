#pragma once
// A headless world with physics for weapon tests: guns configured before their creation runs,
// targets that record the hits they take, walls, and frames on a fixed step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PhysicsLevelTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/content/LayerTable.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RegisterRender.h"
#include "engine/pool/RegisterPool.h"
#include "game/player/AmmoModule.h"
#include "game/player/HitscanGun.h"
#include "game/player/IDamagable.h"
#include "game/player/RegisterPlayer.h"
#include "game/player/Shotgun.h"

namespace weapon_testing {

constexpr int kDefaultLayer = 0;
constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;

// A damage receiver that keeps every hit it takes.
class TestReceiver : public engine::Component, public IDamagable {
 public:
  float TakeDamage(Damage hit) override {
    hits.push_back(hit);
    health -= hit.amount;
    return health;
  }
  std::vector<Damage> hits;
  float health = 1000.0f;
};

class WeaponTest : public player_testing::PhysicsLevelTest {
 protected:
  WeaponTest() {
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterRenderTypes(registry);
    engine::RegisterPoolTypes(registry);
    RegisterPlayerTypes(registry);
    world.CreateScene("Range", 1);
    PowerupManager::PowerupSystem.Reset();
  }
  ~WeaponTest() override { PowerupManager::PowerupSystem.Reset(); }

  // A gun of type T at `position` looking along +z, configured by `configure` before its
  // creation; it fires from its own transform and damages "Enemy" colliders on the Enemy layer,
  // stopped by the Default and Enemy layers.
  template <typename T, typename Configure>
  T& Gun(Configure configure, const engine::Vec3& position = engine::Vec3(0.0f, 1.0f, 0.0f)) {
    engine::GameObject& object = world.CreateObject("gun");
    object.transform().SetPosition(position);
    object.SetActive(false);
    T& gun = object.AddComponent<T>();
    gun.DamagableTags = {"Enemy"};
    gun.damagableMask = engine::LayerMask{1u << kEnemyLayer};
    gun.mask = engine::LayerMask{(1u << kDefaultLayer) | (1u << kEnemyLayer)};
    gun.damage = Damage(10.0f, DamageSource::Player, DamageType::LightBullet);
    gun.fireRate = 0.1f;
    gun.takeOutTime = 0.3f;
    gun.putAwayTime = 0.2f;
    gun.reloadTime = 1.0f;
    gun.range = 100.0f;
    gun.clipSize = 30;
    gun.ammoInClip = 30;
    configure(gun);
    object.SetActive(true);
    return gun;
  }
  // An ammunition module with `reserve` rounds on the gun's object (before its start).
  AmmoModule& Reserve(Weapon& gun, int reserve) {
    AmmoModule& module = gun.gameObject().AddComponent<AmmoModule>();
    module.remainingAmmo = reserve;
    gun.ammunition = &module;
    return module;
  }
  // A sphere target of radius 0.5 centred at `position`, tagged and layered as an enemy.
  TestReceiver& Target(const engine::Vec3& position, const std::string& tag = "Enemy", int layer = kEnemyLayer) {
    engine::GameObject& object = world.CreateObject("target");
    object.SetTag(tag);
    object.SetLayer(layer);
    object.transform().SetPosition(position);
    object.AddComponent<engine::SphereCollider>();  // radius 0.5
    return object.AddComponent<TestReceiver>();
  }
  // The same collider without a damage receiver.
  engine::GameObject& Dummy(const engine::Vec3& position, const std::string& tag = "Enemy") {
    engine::GameObject& object = world.CreateObject("dummy");
    object.SetTag(tag);
    object.SetLayer(kEnemyLayer);
    object.transform().SetPosition(position);
    object.AddComponent<engine::SphereCollider>();  // radius 0.5
    return object;
  }
  // A wall across the z axis at depth `z`, on the Default layer.
  engine::GameObject& Wall(float z) {
    engine::GameObject& object = world.CreateObject("wall");
    object.SetActive(false);  // the collider takes its size when it is enabled
    object.transform().SetPosition(engine::Vec3(0.0f, 1.0f, z));
    object.AddComponent<engine::BoxCollider>().size = engine::Vec3(10.0f, 10.0f, 0.2f);
    object.SetActive(true);
    return object;
  }
  double Now() const { return world.time().time; }
};

}  // namespace weapon_testing
