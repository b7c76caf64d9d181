/*
 * Checks which unlockable items show for a stored experience total. The level is the total divided
 * by the boundary of the item type, rounded down, and items up to and including that level are
 * shown. One test lets a creator build the activator from an object's children, which takes a
 * frame more; the other fills the activator in directly.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/common/GamePrefs.h"
#include "game/common/RegisterCommon.h"
#include "game/economy/ProgressionActivator.h"
#include "game/economy/ProgressionCreator.h"
#include "game/economy/RegisterEconomy.h"

namespace {

class ProgressionTest : public ::testing::Test {
 protected:
  ProgressionTest() {
    RegisterCommonTypes(registry);
    RegisterEconomyTypes(registry);
    world.CreateScene("Menu", 24);
  }

  engine::TypeRegistry registry;
  engine::World world{registry};
};

TEST_F(ProgressionTest, MapsUnlockOneItemPerLevelOfStoredExperience) {
  // 250000 / 104000 is level 2, so items 0, 1 and 2 show and the last two stay hidden.
  GamePrefs().SetInt("XP", 250000);
  engine::GameObject& list = world.CreateObject("maps");
  for (int i = 0; i < 5; ++i) world.CreateObject("map" + std::to_string(i), &list);
  auto& creator = list.AddComponent<ProgressionCreator>();
  creator.takeChildren = true;
  creator.place = true;
  world.Tick(1.0 / 60.0);  // builds the activator
  world.Tick(1.0 / 60.0);  // which starts
  std::vector<bool> shown;
  for (const auto& child : list.children()) shown.push_back(child->activeSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false}));
  // The flag works as a one-time request and is cleared once the activator is built.
  EXPECT_FALSE(creator.place);
}

TEST_F(ProgressionTest, LockedItemsShowTheirPlaceholders) {
  // Exactly one skin level, 11100 / 11100 = 1, so skin0 and skin1 are open and skin2 is the first
  // locked item.
  GamePrefs().SetInt("XP", 11100);
  engine::GameObject& skin = world.CreateObject("skin2");
  engine::GameObject& lock = world.CreateObject("lock2");
  // Starts hidden, so it can only be showing later because the activator turned it on.
  lock.SetActive(false);
  auto& activator = world.CreateObject("skins").AddComponent<ProgressionActivator>();
  activator.progressionType = XpTypes::Skins;
  activator.progression = {{&world.CreateObject("skin0"), {}}, {&world.CreateObject("skin1"), {}}, {&skin, &lock}};
  world.Tick(1.0 / 60.0);
  EXPECT_FALSE(skin.activeSelf());
  EXPECT_TRUE(lock.activeSelf());
  EXPECT_EQ(activator.boundary, 11100);
}

}  // namespace
