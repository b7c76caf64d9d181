#pragma once
// A headless player who can heal: health (100 max), the first-person camera with the level's
// camera shake, the weapon manager with a pistol in slot 0 and the healing gun (its packs in an
// AmmoModule, its model with the take-out swing), and the perks a case switches on. Times: the
// pistol holsters and draws in 0.2 s, the healing gun draws in 0.3 s, heals 1 s after that and
// holsters in 0.2 s, so a heal asked for at 0 uses its pack at 1.5 s and the pistol is back by 1.9 s.
#include <gtest/gtest.h>

#include <initializer_list>

#include "PlayerFixture.h"
#include "engine/core/Log.h"
#include "game/player/AmmoModule.h"
#include "game/player/HealingGun.h"
#include "game/player/HitscanGun.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerWeaponManager.h"
#include "game/player/PutAwayAnimations.h"
#include "game/player/ScreenShake.h"

namespace player_testing {

class HealingTest : public PlayerTest {
 protected:
  static constexpr float kMoveSpeed = 2.0f;
  static constexpr float kNormalSpeed = 6.0f;
  static constexpr double kUsesPackAt = 1.5;  // seconds after the request
  static constexpr double kBackBy = 2.0;      // the pistol is out again and ready

  HealingTest() {
    engine::SetConsoleLogging(false);
    engine::GameObject& player = Player();
    health = &player.AddComponent<PlayerHealth>();
    camera = &world.CreateObject("Camera", &player);
    camera->transform().SetLocalPosition(engine::Vec3(0.0f, 1.6f, 0.0f));
    shake = &camera->AddComponent<ScreenShake>();
    shake->cameraToShake = &camera->transform();
    slots = &world.CreateObject("Weapons", camera);
    slots->SetActive(false);
    inventory = &slots->AddComponent<PlayerWeaponManager>();
    inventory->manager = hub;
    inventory->spawner = &slots->transform();

    engine::GameObject& pistolObject = world.CreateObject("Pistol", slots);
    pistol = &pistolObject.AddComponent<HitscanGun>();
    pistol->takeOutTime = 0.2f;
    pistol->putAwayTime = 0.2f;
    inventory->weapons[0] = pistol;

    healerObject = &world.CreateObject("HealingGun", slots);
    healerObject->SetActive(false);
    healer = &healerObject->AddComponent<HealingGun>();
    healer->takeOutTime = 0.3f;
    healer->putAwayTime = 0.2f;
    healer->healTime = 1.0f;
    healer->moveSpeed = kMoveSpeed;
    healer->originalPlayerSpeed = kNormalSpeed;
    packs = &healerObject->AddComponent<AmmoModule>();
    packs->ammoType = AmmoType::HealthPacks;
    packs->displayAmmo = false;
    healer->ammunition = packs;
    engine::GameObject& model = world.CreateObject("Model", healerObject);
    swing = &model.AddComponent<PutAwayAnimations>();
    swing->weapon = healer;
    swing->putAwaySpeed = 10.0f;
    swing->putAwayTime = 0.3f;
    healer->putAwayAnimations = swing;
    inventory->HealingGun = healer;
    heals_ = HealingGun::OnHeal.Connect([this](float fraction) { heals.push_back(fraction); });
  }
  ~HealingTest() override { engine::SetConsoleLogging(true); }

  // Starts the level with `perks` active, then gives the player `health` and `packCount` packs.
  void Start(float currentHealth, int packCount, std::initializer_list<Powerups> perks = {}) {
    Perks(perks);
    slots->SetActive(true);
    Steps(1);
    Seconds(0.3);  // the pistol is out
    health->currentHealth = currentHealth;
    packs->remainingAmmo = packCount;
  }
  // One physics step with a request written in the record.
  void Request(void (InputSystem::PlayerInputClass::*set)(bool)) {
    (Record().*set)(true);
    Steps(1);
    (Record().*set)(false);
  }
  void AskToHeal() { Request(&InputSystem::PlayerInputClass::SetHeal); }
  // A hit of `amount` that the player survives.
  void Hit(float amount) {
    Damage hit;
    hit.amount = amount;
    health->TakeDamage(hit);
  }
  bool PistolBack() const { return pistol->gameObject().activeSelf() && pistol->Ready(); }

  engine::GameObject* camera = nullptr;
  engine::GameObject* slots = nullptr;
  engine::GameObject* healerObject = nullptr;
  PlayerHealth* health = nullptr;
  ScreenShake* shake = nullptr;
  PlayerWeaponManager* inventory = nullptr;
  HitscanGun* pistol = nullptr;
  HealingGun* healer = nullptr;
  AmmoModule* packs = nullptr;
  PutAwayAnimations* swing = nullptr;
  std::vector<float> heals;  // every OnHeal, in order

 private:
  engine::Connection heals_;
};

}  // namespace player_testing
