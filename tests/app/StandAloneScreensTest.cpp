// The practice arena, the character screen and the armory through the shipped content, headless:
// each opened from the main menu through its button, the arena's death-reload cycle and its clear,
// the character screen's steps through every category, the armory's unlock-driven offer and a
// stored skin worn in the arena, and the tip on the loading overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/GamePrefs.h"
#include "game/player/Damage.h"
#include "game/player/EnemyHealth.h"
#include "game/player/GunPainting.h"
#include "game/player/PlayerHealth.h"
#include "game/player/WeaponSkinDirectory.h"
#include "game/player/WeaponSkinLoader.h"
#include "game/run/SceneLoader.h"
#include "game/session/LoadingScreen.h"
#include "game/ui/CameraSetPos.h"
#include "game/ui/CharacterCreation.h"
#include "game/ui/Tips.h"

namespace app_testing {
namespace {

// Opens menu screens and the practice arena by scene name or by button caption, lets frames pass,
// then reads the outcome from the live components. The fixture builds a new driver for each test,
// and its helpers turn a press or a scene entry into a wait with a time limit. Screens are told
// apart by scene index, the arena's readiness by its loader's reloading flag. Stored preferences
// carry state between screens: the armory test writes XP, picks a skin and then looks for it on
// the weapon in the arena.
constexpr int kMainMenu = 24;
// The armory test stores three times this, 33300 XP, to reach skin level 3.
constexpr int kSkinLevelXp = 11100;

class StandAloneScreensTest : public ::testing::Test {
 protected:
  // The running test's name goes into the driver's name, for example
  // "standalone-TheLoadingOverlayShowsATip", so no two tests here share one.
  StandAloneScreensTest() : driver(GameStack::Display::Headless, std::string("standalone-") + CurrentTestName()) {}

  // GoogleTest has a current test only while one runs, which includes the fixture's constructor;
  // outside a test the pointer is null.
  static std::string CurrentTestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
  engine::World& world() { return driver.world(); }

  engine::Button* ButtonCaptioned(const std::string& caption) { return driver.ButtonCaptioned(caption); }
  // The captions of the active buttons, for a failure's message.
  std::string ActiveCaptions() {
    // Buttons that are inactive or have no text are left out. Each caption brings its own leading
    // space, so the list can follow "among" directly.
    std::vector<engine::Button*> buttons;
    world().FindAll(buttons);
    std::string captions;
    for (engine::Button* button : buttons)
      if (const auto* label = button->gameObject().GetComponentInChildren<engine::Text>();
          label && button->gameObject().activeInHierarchy())
        captions += " \"" + label->text() + "\"";
    return captions;
  }
  // Presses the button captioned `caption` and waits for the scene `index` to be active.
  void PressAndWaitFor(const std::string& caption, int index) {
    // A null result is what starts the search for the advert panel; when the button is found at
    // once, no panel is looked for.
    engine::Button* button = ButtonCaptioned(caption);
    // Every second return to the menu may bring the advert panel up first: a player closes it.
    if (engine::Button* close = button ? nullptr : ButtonCaptioned("BACK TO MENU")) {
      close->Press();
      // The closing gets 0.3 s to take effect before the second and last search.
      driver.Seconds(0.3);
      button = ButtonCaptioned(caption);
    }
    ASSERT_NE(button, nullptr) << caption << " among" << ActiveCaptions();
    button->Press();
    ASSERT_TRUE(driver.Until([&] { return driver.sceneIndex() == index; }, 3.0)) << caption;
    driver.Seconds(0.6);  // the overlay has gone
  }
  // Enters the practice arena and waits until its loader has loaded the arena.
  SceneLoader& EnterPractice() {
    // EXPECT is used because GoogleTest's ASSERT macros can only stand in a function returning
    // void, and this one returns the loader.
    EXPECT_TRUE(driver.game()->EnterScene("Practice"));
    SceneLoader* loader = world().FindFirst<SceneLoader>();
    EXPECT_NE(loader, nullptr);
    WaitForArena(*loader);
    return *loader;
  }
  void WaitForArena(SceneLoader& loader) {
    // One frame passes before the flag is first read, so a load that begins in the next update is
    // not mistaken for a finished one.
    driver.Frames(1);
    ASSERT_TRUE(driver.Until([&] { return !loader.reloading(); }, 3.0));
  }

  GameDriver driver;
};

TEST_F(StandAloneScreensTest, TheMainMenuOpensEachNewScreenThroughItsButtons) {
  {
    // The capture ends with this block, before PRACTICE is pressed, so lines logged by the arena
    // do not count against the menus.
    engine::LogCapture log;  // the menu screens log nothing (no missing receiver, asset or slot)
    ASSERT_TRUE(driver.game()->EnterScene("MainMenu"));
    driver.Seconds(0.5);
    PressAndWaitFor("CHARACTER", 72);
    EXPECT_NE(world().FindFirst<CharacterCreation>(), nullptr);
    EXPECT_NE(world().FindFirst<CameraSetPos>(), nullptr);
    PressAndWaitFor("BACK", kMainMenu);
    PressAndWaitFor("ARMORY", 73);
    EXPECT_NE(world().FindFirst<GunPainting>(), nullptr);
    PressAndWaitFor("BACK", kMainMenu);
    // Each captured line becomes a failure of its own, with the line as its message.
    for (const std::string& line : log.lines()) ADD_FAILURE() << line;
  }
  PressAndWaitFor("PRACTICE", 70);
  SceneLoader* loader = world().FindFirst<SceneLoader>();
  ASSERT_NE(loader, nullptr);
  WaitForArena(*loader);
  // The practice scene stays loaded with its loader while the arena is added beside it, hence two.
  EXPECT_EQ(driver.scenes().sceneCount(), 2);
  EXPECT_NE(world().FindWithTag("Player"), nullptr);
  EXPECT_EQ(world().FindFirst<LoadingScreen>(), nullptr);
}

TEST_F(StandAloneScreensTest, ThePracticeArenaComesBackAfterTheDeathAndShowsTheClearOnceItsSquadIsDown) {
  SceneLoader& loader = EnterPractice();
  ASSERT_EQ(loader.enemies.size(), 4u);
  engine::GameObject* player = world().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  driver.Seconds(1.0);
  player->GetComponent<PlayerHealth>()->TakeDamage(Damage{1000.0f, DamageSource::Enemy, DamageType::LightBullet});
  // No frame runs between the damage and these checks, so the camera must change within the
  // TakeDamage call itself.
  ASSERT_NE(loader.currentCamera.get(), nullptr);
  EXPECT_EQ(engine::Camera::main(), loader.currentCamera.get());
  // WaitForArena alone could return before a delayed reload has begun, so the time for it passes
  // first.
  driver.Seconds(3.0);
  WaitForArena(loader);
  // Looked up again because the reload brings a new arena; the earlier pointer must not be used
  // after it.
  player = world().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->activeInHierarchy());
  EXPECT_EQ(player->GetComponent<PlayerHealth>()->currentHealth, 100.0f);
  EXPECT_EQ(loader.enemies.size(), 4u);
  EXPECT_EQ(loader.currentCamera.get(), nullptr);
  EXPECT_EQ(engine::Camera::main(), loader.playerCamera.get());

  for (auto& enemy : loader.enemies)
    enemy->GetComponent<EnemyHealth>()->TakeDamage(Damage{1000.0f, DamageSource::Player, DamageType::LightBullet});
  driver.Seconds(0.5);
  engine::Button* again = ButtonCaptioned("AGAIN");
  ASSERT_NE(again, nullptr) << "the clear screen is up";
  again->Press();
  WaitForArena(loader);
  EXPECT_EQ(ButtonCaptioned("AGAIN"), nullptr);
  EXPECT_EQ(loader.enemies.size(), 4u);
}

TEST_F(StandAloneScreensTest, TheCharacterScreenStepsThroughEveryCategoryAndColoursTheBody) {
  ASSERT_TRUE(driver.game()->EnterScene("Character"));
  driver.Frames(2);
  CharacterCreation* screen = world().FindFirst<CharacterCreation>();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->button_next.size(), 13u);
  // The order must match the indices of button_next and button_reset, since c picks from all
  // three: 0 is the hair, 12 the armour.
  const std::vector<CharacterCreation::Meshes*> categories = {
      &screen->mesh_hair,  &screen->mesh_eyebrows, &screen->mesh_eyes,   &screen->mesh_facialHair, &screen->mesh_hat,
      &screen->mesh_glasses, &screen->mesh_torso, &screen->mesh_jacket, &screen->mesh_hands,   &screen->mesh_legs,
      &screen->mesh_feet,  &screen->mesh_outfits, &screen->mesh_armour};
  // One digit per mesh, in order: "010" means that only the second of three is shown.
  auto shown = [](const CharacterCreation::Meshes& meshes) {
    std::string on;
    for (const auto& mesh : meshes) on += mesh->enabled() ? '1' : '0';
    return on;
  };
  for (int c = 0; c < 13; ++c) {
    SCOPED_TRACE("category " + std::to_string(c));
    const CharacterCreation::Meshes& meshes = *categories[static_cast<std::size_t>(c)];
    // The second press is checked at index 1 of the string, so two meshes are the least that will
    // do.
    ASSERT_GE(meshes.size(), 2u);
    screen->button_next[static_cast<std::size_t>(c)]->Press();
    const std::string all(meshes.size(), '1');
    std::string first(meshes.size(), '0');
    first[0] = '1';
    // With three meshes, the first press gives "111" for the armour, which appears as a whole, and
    // "100" for any other category.
    EXPECT_EQ(shown(meshes), c == CharacterCreation::kArmour ? all : first);
    screen->button_next[static_cast<std::size_t>(c)]->Press();
    if (c != CharacterCreation::kArmour) {
      EXPECT_EQ(shown(meshes)[1], '1');
    }
    screen->button_reset[static_cast<std::size_t>(c)]->Press();
    EXPECT_EQ(shown(meshes), std::string(meshes.size(), '0'));
  }
  // After its reset the hair goes on from hair 1; past the last it wraps both ways.
  screen->button_next[0]->Press();
  // The reset hides the meshes but keeps the place: the loop's two presses reached index 1, so
  // this one shows index 2. The next wraps to 0, and the step back wraps to 2 again.
  EXPECT_EQ(shown(screen->mesh_hair), "001");
  screen->button_next[0]->Press();
  EXPECT_EQ(shown(screen->mesh_hair), "100");
  screen->button_prev[0]->Press();
  EXPECT_EQ(shown(screen->mesh_hair), "001");

  ButtonCaptioned("COLOURS")->Press();
  EXPECT_FALSE(screen->ChangePanels[0]->activeSelf());
  ASSERT_TRUE(screen->ChangePanels[1]->activeSelf());
  engine::Button* skinTone = screen->bodyColours[2].Colours[4].get();
  skinTone->Press();
  const auto skin = screen->BodyMaterial->GetColour("_ColourSkin");
  ASSERT_TRUE(skin.has_value());
  // The expected colour is read from the button, so the test holds when the palette changes.
  const engine::Color applied = skinTone->normalColor();
  EXPECT_FLOAT_EQ(skin->r, applied.r);
  EXPECT_FLOAT_EQ(skin->g, applied.g);
  EXPECT_FLOAT_EQ(skin->b, applied.b);

  CameraSetPos* camera = world().FindFirst<CameraSetPos>();
  ASSERT_NE(camera, nullptr);
  ButtonCaptioned("HEAD")->Press();
  driver.Seconds(0.6);
  EXPECT_FALSE(camera->IsMoving);
  // Compared for equality, so the move has to end on the target itself, not just near it.
  EXPECT_EQ(camera->ObjectToMove->position(), camera->Head_Position);
}

TEST_F(StandAloneScreensTest, TheArmoryOffersTheUnlockedSkinsAndTheArenaWearsTheStoredOne) {
  // Stored before the armory is entered, so that the level is there when the screen reads it.
  GamePrefs().SetInt("XP", 3 * kSkinLevelXp);  // skin level 3
  ASSERT_TRUE(driver.game()->EnterScene("Armory"));
  driver.Frames(2);
  ButtonCaptioned("PISTOL")->Press();
  driver.Frames(1);
  std::vector<GunPainting*> pages;
  world().FindAll(pages);
  ASSERT_EQ(pages.size(), 1u) << "one page shows at a time";
  GunPainting& pistol = *pages.front();
  EXPECT_EQ(pistol.gun, WeaponNames::Pistol);
  EXPECT_TRUE(pistol.modelObject->activeSelf());
  int previews = 0;
  for (const auto& child : pistol.skinCamera->children()) previews += child->activeSelf() ? 1 : 0;
  EXPECT_EQ(previews, 1);
  // Skins 0 to 3 are offered, skin 4 shows its locked look-alike.
  EXPECT_NE(ButtonCaptioned("COBALT"), nullptr);  // skin 2
  EXPECT_NE(ButtonCaptioned("EMBER"), nullptr);   // skin 3
  EXPECT_EQ(ButtonCaptioned("FROST"), nullptr);   // skin 4
  ButtonCaptioned("COBALT")->Press();
  EXPECT_EQ(GamePrefs().GetInt("PistolSkin"), 2);
  // HasKey tells a choice never stored from a stored skin 0, which GetInt could not.
  EXPECT_FALSE(GamePrefs().HasKey("ShotgunSkin"));
  const auto directory = WeaponSkinDirectory::Load();
  ASSERT_NE(directory, nullptr);
  EXPECT_EQ(pistol.model->mesh->materials[0], directory->skins[2]);

  // The armory is left here, so its page must not be used any more; the stored choice is what
  // links it to the arena's pistol.
  SceneLoader& loader = EnterPractice();
  (void)loader;
  std::vector<WeaponSkinLoader*> models;
  world().FindAll(models);
  const WeaponSkinLoader* held = nullptr;
  // The loaders found can belong to several weapons, so the pistol's is picked by its gunName.
  for (const WeaponSkinLoader* model : models)
    if (model->gunName == WeaponNames::Pistol) held = model;
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->mesh->materials[0], directory->skins[2]);
  EXPECT_EQ(held->mesh->materials[1]->Name(), "first-person metal");  // the other slots are its own
}

TEST_F(StandAloneScreensTest, TheLoadingOverlayShowsATip) {
  ASSERT_TRUE(driver.game()->EnterScene("MainMenu"));
  LoadingScreen* overlay = LoadingScreen::SpawnLoadingScreen();
  ASSERT_NE(overlay, nullptr);
  driver.Frames(1);
  ASSERT_NE(overlay->tip.get(), nullptr);
  const std::string tip = overlay->tip->text();
  // Searching backwards from position 0 can match only at the start, so this tests for the prefix.
  // It is five characters long, which is why substr(5) leaves the bare tip.
  ASSERT_EQ(tip.rfind("Tip: ", 0), 0u) << tip;
  // Any tip in the list will do, so the test does not depend on which one was picked.
  const std::vector<std::string> tips = Tips().gameTips;
  EXPECT_NE(std::find(tips.begin(), tips.end(), tip.substr(5)), tips.end()) << tip;
}

}  // namespace
}  // namespace app_testing
