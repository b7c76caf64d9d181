// Offscreen pictures of the shipped menus and screens in the states a player sees them, written
// into the build's test output (SF_MENU_SHOTS_DIR) for people and CI to keep: the main menu at a
// desktop, a phone and a tablet size, the chapter title card, the round-end screen after a
// purchase, the star screen and the experience bars filling and announcing a level. Each picture must show a picture (not one
// flat colour) with the focused button in the focus colour where there is one. Skipped where no
// offscreen GL context can be made. Every frame is drawn, so the screens run at four times the
// game speed (the time scale) to reach their moments in fewer frames.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>

#include "GameDriver.h"
#include "engine/content/ContentLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/ServiceHub.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/UiImage.h"
#include "game/common/GamePrefs.h"
#include "game/economy/AnimatedEnd.h"
#include "game/economy/CashManager.h"
#include "game/economy/EndOfGameXP.h"
#include "game/economy/PowerupItem.h"
#include "game/economy/PowerupManager.h"
#include "game/economy/XPManager.h"
#include "game/run/InstanceSessionManager.h"
#include "game/run/TimedActivator.h"
#include "game/session/SessionManager.h"

namespace app_testing {
namespace {

struct Rgb {
  int r, g, b;
};
// The focused button's face: the focus tint over the face sprite's body.
constexpr Rgb kFocusFace{20, 102, 121};
constexpr float kFast = 4.0f;

class ShippedMenuShotsTest : public ::testing::Test {
 protected:
  // A game on the offscreen display, or a skip where there is none.
  std::unique_ptr<GameDriver> Drive(const std::string& name, int width = 1280, int height = 720) {
    auto driver = std::make_unique<GameDriver>(GameStack::Display::Offscreen, "shots-" + name, width, height);
    return driver->game() ? std::move(driver) : nullptr;
  }

  // Writes the frame just drawn as `name`.png and checks that it shows a picture; `focus` (pixels
  // from the top left) must be a focused button's face.
  void Shot(GameDriver& driver, const std::string& name, std::optional<std::pair<int, int>> focus = std::nullopt) {
    std::filesystem::create_directories(SF_MENU_SHOTS_DIR);
    const std::string path = std::string(SF_MENU_SHOTS_DIR) + "/" + name + ".png";
    const auto error = driver.game()->renderer().WriteScreenshot(path);
    ASSERT_FALSE(error.has_value()) << *error;
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &width, &height, &channels, 3),
                                                     stbi_image_free);
    ASSERT_TRUE(pixels) << path;
    std::unordered_set<std::uint32_t> colours;
    for (int i = 0; i < width * height; ++i) {
      const stbi_uc* p = pixels.get() + i * 3;
      colours.insert((std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]);
    }
    EXPECT_GE(colours.size(), 200u) << path << " looks flat";
    if (focus) {
      const stbi_uc* p = pixels.get() + (focus->second * width + focus->first) * 3;
      EXPECT_NEAR(p[0], kFocusFace.r, 24) << path;
      EXPECT_NEAR(p[1], kFocusFace.g, 24) << path;
      EXPECT_NEAR(p[2], kFocusFace.b, 24) << path;
    }
  }

  static void StoreBests() {
    engine::PrefStore& prefs = GamePrefs();
    const std::pair<const char*, int> bests[] = {{"Simulation", 3}, {"Facility", 7}, {"Surface", 9}, {"Ruin", 12}};
    for (const auto& [world, best] : bests) prefs.SetInt(world, best);
  }
};

TEST_F(ShippedMenuShotsTest, TheMainMenuAtADesktopAPhoneAndATabletSize) {
  const struct {
    const char* name;
    int width, height;
  } sizes[] = {{"main_menu", 1280, 720}, {"main_menu_960x540", 960, 540}, {"main_menu_1024x768", 1024, 768}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.name);
    auto driver = Drive(size.name, size.width, size.height);
    if (!driver) GTEST_SKIP() << "no offscreen GL context";
    StoreBests();
    engine::LocalGameServices& games = driver->game()->services().games();
    games.SignIn({});
    driver->Frames(1);
    games.SubmitScore("Surface", 9, {});
    ASSERT_TRUE(driver->game()->EnterScene("MainMenu"));
    driver->Seconds(0.3);
    // PLAY (focused) sits 176 units below the centre of the 1280 x 720 layout.
    const float scale = std::sqrt((size.width / 1280.0f) * (size.height / 720.0f));
    Shot(*driver, size.name, std::pair{size.width / 2, static_cast<int>(size.height / 2 + (176 - 30) * scale)});
  }
}

TEST_F(ShippedMenuShotsTest, TheChapterTitleCard) {
  auto driver = Drive("title_card");
  if (!driver) GTEST_SKIP() << "no offscreen GL context";
  GamePrefs().SetInt("TutorialSeen", 1);  // the tutorial already met: PLAY starts the world
  ASSERT_TRUE(driver->game()->EnterScene("MainMenu"));
  driver->Frames(2);
  driver->world().time().timeScale = kFast;
  ASSERT_TRUE(driver->Press("SetSessionManager", 2));
  auto* worlds = driver->world().FindFirst<InstanceSessionManager>();
  ASSERT_NE(worlds, nullptr);
  if (worlds->surfaceSessionManager) {
    ASSERT_TRUE(driver->Press("PlayGame"));  // never played: the card comes first
  } else {
    // Without the world's session template the menu would load the fallback arena; the card is
    // then shown as PLAY shows it: the card's blocker up, then the card's own routine.
    std::vector<TimedActivator*> activators;
    driver->world().FindAll(activators);
    for (TimedActivator* activator : activators)
      if (activator->target && activator->target->name() == "TitleCard") activator->Activate();
    worlds->StartRoutine(worlds->ChapterTextSequence({}, "CHAPTER III: WALKING THE SURFACE"));
  }
  driver->Seconds(2.1 / kFast);  // the card has faded in
  EXPECT_FLOAT_EQ(worlds->managerBackground->fadeAlpha(), 1.0f);
  Shot(*driver, "title_card");
}

TEST_F(ShippedMenuShotsTest, TheRoundEndScreenAfterAPurchase) {
  auto driver = Drive("round_end");
  if (!driver) GTEST_SKIP() << "no offscreen GL context";
  ASSERT_TRUE(driver->game()->EnterScene("PostGame"));
  engine::GameObject& session = driver->world().CreateObject("session");
  session.AddComponent<CashManager>().cash = 2400;
  session.AddComponent<PowerupManager>().roundMultiplier = 1;
  SessionManager::currentRound = 3;
  engine::GameObject* screen = driver->game()->content().LoadTemplate("Templates/Menus HUD UI/RoundEnd");
  ASSERT_NE(screen, nullptr);
  driver->world().Spawn(*screen);
  driver->Frames(2);
  std::vector<PowerupItem*> offers;
  driver->world().FindAll(offers);
  for (PowerupItem* offer : offers)
    if (offer->powerup == Powerups::ExtendedMag) offer->buyButton->GetComponent<engine::Button>()->Press();
  driver->Seconds(0.5);
  EXPECT_LT(CashManager::Cash(), 2400);
  Shot(*driver, "round_end", std::pair{640, 648});
}

TEST_F(ShippedMenuShotsTest, TheStarScreenAndTheExperienceBars) {
  auto driver = Drive("stars");
  if (!driver) GTEST_SKIP() << "no offscreen GL context";
  GamePrefs().SetInt("XP", 50000);
  ASSERT_TRUE(driver->game()->EnterScene("World0_2"));
  engine::GameObject& session = driver->world().CreateObject("session");
  session.AddComponent<XPManager>().earnedXP = 70000;
  SessionManager::currentRound = 12;
  engine::GameObject* gameOver = driver->game()->content().LoadTemplate("Templates/Menus HUD UI/GameOver");
  ASSERT_NE(gameOver, nullptr);
  driver->world().Spawn(*gameOver);
  driver->world().time().timeScale = kFast;
  driver->Seconds(0.8 / kFast);
  Shot(*driver, "game_over");
  driver->world().Destroy(&session);
  driver->scenes().LoadSceneAsync(SessionManager::windDownScene);
  ASSERT_TRUE(driver->Until([&] { return driver->world().FindFirst<AnimatedEnd>() != nullptr; }, 1.0));
  driver->world().time().timeScale = kFast;
  driver->Seconds(4.6 / kFast);  // the fifth star has popped in
  Shot(*driver, "star_screen");
  EndOfGameXP* screen = driver->world().FindFirst<EndOfGameXP>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(driver->Until([&] { return screen->mapLevel->rootObject->activeInHierarchy(); }, 3.0));
  driver->Seconds(1.0 / kFast);  // slid in, filling toward the next map level
  Shot(*driver, "xp_bars", std::pair{988, 538});
  ASSERT_TRUE(driver->Until([&] { return screen->MapRewardTeasers[1]->activeInHierarchy(); }, 2.0 / kFast));
  Shot(*driver, "xp_level_up");  // map level 1 announced, its burst still up
}

}  // namespace
}  // namespace app_testing
