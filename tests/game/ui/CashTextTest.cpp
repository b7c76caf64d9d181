/*
 * Runs the cash label in a bare world and reads its text after each tick, as the CashManager
 * appears, pays out and disappears. The label is given no reference to the manager, so it has to
 * find it by itself.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/CashManager.h"
#include "game/economy/RegisterEconomy.h"
#include "game/ui/CashText.h"
#include "game/ui/RegisterGameUi.h"

namespace {

TEST(CashText, TheLabelFollowsTheRoundsCashAndReadsZeroWithoutACashManager) {
  engine::TypeRegistry registry;
  engine::RegisterUiTypes(registry);
  RegisterEconomyTypes(registry);
  RegisterGameUiTypes(registry);
  engine::World world(registry);
  engine::UiSystem ui(world);
  world.CreateScene("RoundEnd", 1);
  engine::GameObject& label = world.CreateObject("cash");
  auto& text = label.AddComponent<engine::Text>();
  label.AddComponent<CashText>();
  world.Tick(1.0 / 60.0);
  EXPECT_EQ(text.text(), "$0");

  auto& manager = world.CreateObject("session").AddComponent<CashManager>();
  manager.cash = 1450;
  world.Tick(1.0 / 60.0);
  EXPECT_EQ(text.text(), "$1450");
  // Static, so it works on the manager in the world: 1450 - 450 leaves 1000.
  ASSERT_TRUE(CashManager::TakeCash(450));
  world.Tick(1.0 / 60.0);
  EXPECT_EQ(text.text(), "$1000");
  world.Destroy(&manager.gameObject());
  // Two ticks, so the result does not depend on whether the label updates before or after the
  // manager goes in the first one.
  world.Tick(1.0 / 60.0);
  world.Tick(1.0 / 60.0);
  EXPECT_EQ(text.text(), "$0");
}

}  // namespace
