// Offscreen pictures of the new screens in one run (shots/standalone/): the armory with a skinned
// shotgun, the dressed character, and the practice arena with its squad before the player, who
// holds his skinned pistol. Skipped where no offscreen GL context can be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "PictureCheck.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/GamePrefs.h"
#include "game/player/GunPainting.h"
#include "game/run/SceneLoader.h"
#include "game/ui/CharacterCreation.h"

namespace app_testing {
namespace {

const std::filesystem::path kShots = std::filesystem::path(SF_SHOTS_DIR) / "standalone";

void MakeShotsFolder() { std::filesystem::create_directories(kShots); }

engine::Button* ButtonCaptioned(engine::World& world, const std::string& caption) {
  std::vector<engine::Button*> buttons;
  world.FindAll(buttons);
  for (engine::Button* button : buttons) {
    const auto* label = button->gameObject().GetComponentInChildren<engine::Text>();
    if (label && label->text() == caption && button->gameObject().activeInHierarchy()) return button;
  }
  return nullptr;
}

TEST(StandAloneShotsTest, TheArmoryTheCharacterAndThePracticeArena) {
  GameDriver driver(GameStack::Display::Offscreen, "standalone-shots");
  if (!driver.game()) GTEST_SKIP() << "no offscreen GL context";
  MakeShotsFolder();
  engine::World& world = driver.world();
  GamePrefs().SetInt("XP", 8 * 11100);  // skins 0 to 8 unlocked
  GamePrefs().SetInt("PistolSkin", 7);  // Hazard

  ASSERT_TRUE(driver.game()->EnterScene("Armory"));
  driver.Frames(2);
  ASSERT_NE(ButtonCaptioned(world, "SHOTGUN"), nullptr);
  ButtonCaptioned(world, "SHOTGUN")->Press();
  driver.Frames(1);
  ASSERT_NE(ButtonCaptioned(world, "EMBER"), nullptr);
  ButtonCaptioned(world, "EMBER")->Press();
  driver.Frames(2);
  EXPECT_EQ(GamePrefs().GetInt("ShotgunSkin"), 3);
  ExpectShot(*driver.game(), kShots, "armory", 300);

  ASSERT_TRUE(driver.game()->EnterScene("Character"));
  driver.Frames(2);
  CharacterCreation* screen = world.FindFirst<CharacterCreation>();
  ASSERT_NE(screen, nullptr);
  for (int category : {0, 0, 3, 5, 7, 10}) screen->button_next[static_cast<std::size_t>(category)]->Press();
  screen->ChangeColourButton->Press();
  screen->bodyColours[0].Colours[4]->Press();  // red hair
  screen->bodyColours[2].Colours[2]->Press();  // a darker skin
  screen->ChangePartsButton->Press();
  driver.Frames(2);
  ExpectShot(*driver.game(), kShots, "character", 300);

  ASSERT_TRUE(driver.game()->EnterScene("Practice"));
  SceneLoader* loader = world.FindFirst<SceneLoader>();
  ASSERT_NE(loader, nullptr);
  driver.Frames(1);
  ASSERT_TRUE(driver.Until([&] { return !loader->reloading(); }, 3.0));
  driver.Seconds(0.5);
  ExpectShot(*driver.game(), kShots, "practice_arena", 400);
}

}  // namespace
}  // namespace app_testing
