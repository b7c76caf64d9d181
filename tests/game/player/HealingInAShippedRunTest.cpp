// Healing in a shipped run, headless: in the first arena (enemies held where they spawn) the
// level has activated its health packs; the hurt player with one pack presses the heal key of
// the action map and is healed by the healing gun, with his weapon back afterwards; then he
// stands on an active health pack and gains packs.
#include <gtest/gtest.h>

#include <SDL_scancode.h>

#include <vector>

#include "GameDriver.h"
#include "PlayerHealing.h"
#include "ShippedRun.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputService.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/player/AmmoModule.h"
#include "game/player/HealingGun.h"
#include "game/player/HealthPack.h"
#include "game/player/HealthpackActivator.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerWeaponManager.h"
#include "game/session/SessionManager.h"

namespace app_testing {
namespace {

constexpr int kFacility = 1;

class HealingInAShippedRunTest : public ::testing::Test {
 protected:
  HealingInAShippedRunTest() : driver(GameStack::Display::Headless, "healing-run") {
    engine::SetConsoleLogging(false);
  }
  ~HealingInAShippedRunTest() override { engine::SetConsoleLogging(true); }

  // Enemies stand where they spawn: each state machine manager is switched off as it appears.
  void HoldEnemies() {
    std::vector<SquadAI::AIStatemachineManager*> machines;
    driver.world().FindAll(machines);
    for (SquadAI::AIStatemachineManager* machine : machines)
      if (machine->enabled()) {
        machine->StopAllRoutines();
        machine->SetEnabled(false);
      }
  }
  void Key(SDL_Scancode key, bool down) {
    engine::InputService* input = engine::InputService::Current();
    ASSERT_NE(input, nullptr);
    input->QueueEvent(engine::InputEvent::KeyEvent(key, down));
  }

  GameDriver driver;
};

TEST_F(HealingInAShippedRunTest, TheHurtPlayerHealsWithTheHealKeyAndStandingOnAHealthPackGivesPacks) {
  ASSERT_NE(driver.game(), nullptr);
  engine::World& world = driver.world();
  ASSERT_NO_FATAL_FAILURE(StartRun(driver, kFacility, "Facility"));
  engine::GameObject* player = SessionManager::GetPlayer();
  ASSERT_NE(player, nullptr);
  const auto [health, inventory, healer] = FindPlayerHealing(*player);
  ASSERT_NE(health, nullptr);
  ASSERT_NE(inventory, nullptr);
  ASSERT_NE(healer, nullptr) << "the shipped player carries the healing gun";
  ASSERT_NE(healer->ammunition, nullptr);

  // The level activated its count of packs, and no more.
  const auto* activator = world.FindFirst<HealthpackActivator>();
  ASSERT_NE(activator, nullptr);
  std::vector<HealthPack*> active;
  world.FindAll(active);
  EXPECT_GT(activator->numHealthPacks, 0);
  EXPECT_EQ(static_cast<int>(active.size()), activator->numHealthPacks);

  // Past the round start's input freeze, hurt, one pack: H heals.
  driver.Until([] { return false; }, 4.0, [&] { HoldEnemies(); });
  std::vector<float> heals;
  engine::Connection listening = HealingGun::OnHeal.Connect([&](float fraction) { heals.push_back(fraction); });
  health->currentHealth = 40.0f;
  healer->ammunition->SetAmmo(1, true);
  Weapon* inHand = inventory->GetCurrentWeapon();
  ASSERT_NE(inHand, nullptr);
  Key(SDL_SCANCODE_H, true);
  driver.Frames(3);
  Key(SDL_SCANCODE_H, false);
  ASSERT_TRUE(driver.Until([&] { return !heals.empty(); }, 4.0, [&] { HoldEnemies(); })) << "the heal key heals";
  EXPECT_FLOAT_EQ(heals[0], 0.4f);
  EXPECT_FLOAT_EQ(health->currentHealth, 40.0f + healer->healAmount);
  EXPECT_EQ(healer->AmmoLeft(), 0);
  EXPECT_TRUE(driver.Until([&] { return inHand->gameObject().activeSelf() && inHand->Ready(); }, 2.0,
                           [&] { HoldEnemies(); }))
      << "the weapon comes back";
  EXPECT_FALSE(healer->gameObject().activeSelf());

  // Standing on an active health pack: no pack becomes two, and the pickup goes.
  ASSERT_FALSE(active.empty());
  HealthPack* pack = active.front();
  engine::Ref<HealthPack> packRef = pack;
  player->transform().SetPosition(pack->transform().position());
  driver.Until([&] { return !packRef; }, 1.0, [&] { HoldEnemies(); });
  EXPECT_EQ(healer->AmmoLeft(), HealthPack::kPacksFromNone);
  EXPECT_FALSE(packRef) << "the pickup is taken";
}

}  // namespace
}  // namespace app_testing
