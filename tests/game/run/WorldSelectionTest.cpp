// The main menu's world choice: the title card on a world's first visit only, the fallback
// scene, the resolution choice; and the pieces a round is made of (configuration choice, the
// round-start sequence's timing, the round-end screen's focus).
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/input/InputService.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/common/GamePrefs.h"
#include "game/run/InstanceSessionManager.h"
#include "game/run/MapConfigurationManager.h"
#include "tests/game/session/SessionFixture.h"

namespace run_testing {
namespace {

// Builds the menu by hand in the MainMenu scene that the base fixture has already loaded. The
// title text and backdrop are the card shown before a world's first run.
class WorldSelectionTest : public SessionTest {
 protected:
  WorldSelectionTest() {
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& title = world.CreateObject("Title", &canvas);
    title.AddComponent<engine::RectTransform>();
    text = &title.AddComponent<engine::Text>();
    engine::GameObject& backdrop = world.CreateObject("Backdrop", &canvas);
    backdrop.AddComponent<engine::RectTransform>();
    background = &backdrop.AddComponent<engine::UiImage>();
    engine::GameObject& worlds = world.CreateObject("Worlds");
    worlds.SetActive(false);  // settings first, as content gives them, then creation
    menu = &worlds.AddComponent<InstanceSessionManager>();
    menu->simulationSessionManager = library->LoadTemplate<SessionManager>("sessions/World");
    menu->managerText = text;
    menu->managerBackground = background;
    // Leaves the text visible, so the zero alpha the first test reads must come from the menu's
    // own start.
    text->FadeAlpha(1.0f, 0.0f, false);
    worlds.SetActive(true);
    Frames(1);
  }

  // Constructed before the constructor body creates the canvas, and destroyed before the world,
  // which belongs to the base class.
  engine::UiSystem ui{world};
  engine::Text* text = nullptr;
  engine::UiImage* background = nullptr;
  InstanceSessionManager* menu = nullptr;
};

TEST_F(WorldSelectionTest, TheMenuStartsWithTheCardHiddenAtSixtyFramesAndFullSpeed) {
  EXPECT_EQ(world.targetFrameRate(), 60);
  EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
  EXPECT_FLOAT_EQ(text->fadeAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(background->fadeAlpha(), 0.0f);
}

TEST_F(WorldSelectionTest, SelectingAWorldShowsItsName) {
  // World 7 has no name, so its number is shown instead; the selection is stored all the same.
  const std::pair<int, const char*> cases[] = {{0, "Simulation"}, {1, "Facility"}, {2, "Surface"},
                                               {3, "Space"},      {4, "Ruin"},     {7, "7"}};
  for (auto [world, name] : cases) {
    menu->SetSessionManager(world);
    EXPECT_EQ(text->text(), name);
    EXPECT_EQ(menu->intendedSessionManager, world);
  }
}

TEST_F(WorldSelectionTest, AWorldNeverPlayedShowsItsTitleForSevenSecondsFirst) {
  menu->SetSessionManager(0);
  menu->PlayGame();
  Seconds(2.0);
  EXPECT_EQ(text->text(), "CHAPTER I: COMBAT TRAINING");
  EXPECT_NEAR(text->fadeAlpha(), 1.0f, 0.02f);
  EXPECT_NEAR(background->fadeAlpha(), 1.0f, 0.02f);
  // 5.5 s after play: the text is still more than half visible.
  Seconds(3.5);
  EXPECT_GT(text->fadeAlpha(), 0.5f);
  EXPECT_FALSE(SessionManager::SessionInstance);
  // 6.9 s after play: the text has faded out but the run has not begun. The next 0.2 s cross the 7
  // s mark.
  Seconds(1.4);
  EXPECT_LT(text->fadeAlpha(), 0.1f);
  EXPECT_NEAR(background->fadeAlpha(), 1.0f, 0.02f) << "the backdrop stays";
  EXPECT_FALSE(SessionManager::SessionInstance);
  Seconds(0.2);
  EXPECT_TRUE(SessionManager::SessionInstance) << "the run starts 7 s after play";
}

TEST_F(WorldSelectionTest, AWorldPlayedBeforeStartsAtOnce) {
  // The key is the worldName from the session template; a value stored under it marks the world as
  // played.
  GamePrefs().SetInt("World", 1);
  menu->SetSessionManager(0);
  menu->PlayGame();
  // Checked without a frame in between: the session exists by the time PlayGame returns.
  EXPECT_TRUE(SessionManager::SessionInstance);
  // The first round draws from the easy pool, E1 to E3, so the level's name starts with E
  // whichever one is drawn.
  EXPECT_EQ(SessionManager::SessionInstance->lastLevel[0], 'E');
  EXPECT_EQ(text->text(), "Simulation");
}

TEST_F(WorldSelectionTest, AWorldWithoutASessionLoadsTheFallbackScene) {
  for (int m : {7, 1}) {  // out of range, and a world whose template the menu lacks
    menu->SetSessionManager(m);
    menu->PlayGame();
    Frames(1);
    EXPECT_EQ(ActiveScene(), "World0_2") << m;
    EXPECT_FALSE(SessionManager::SessionInstance);
    // Loading in Single mode removes the old menu object with its scene, so the pointer must be
    // set again below. The unique_ptr lasts until the end of the full expression and gives the
    // call an object it can bind a reference to.
    ASSERT_TRUE(
        scenes->LoadSceneNow("MainMenu", engine::LoadSceneMode::Single, *std::make_unique<engine::ContentErrors>()));
    // This menu gets no text, backdrop or session template, so world 1 is tried with none of them.
    menu = &world.CreateObject("Worlds").AddComponent<InstanceSessionManager>();
  }
}

// The step is at 6 inches and includes it: 5.99 gives 480 and 6.0 gives 640. The HD flag raises
// these to 720 and 1080.
TEST(IdealResolution, HeightFollowsTheScreenWidthInInchesAndTheHdKey) {
  const struct {
    float inches;
    bool hd;
    int height;
  } cases[] = {{5.0f, false, 480}, {5.0f, true, 720},  {5.99f, false, 480},
               {6.0f, false, 640}, {7.0f, false, 640}, {7.0f, true, 1080}};
  for (const auto& c : cases) EXPECT_EQ(InstanceSessionManager::IdealHeight(c.inches, c.hd), c.height) << c.inches;
}

TEST_F(WorldSelectionTest, APhoneScreenGetsTheHeightForItsSizeAndKeepsItsAspect) {
  engine::InputService input(world, nullptr);
  world.SetPlatform(engine::RuntimePlatform::Android);
  input.screen().SetResolution(2400, 1080, true, 60);
  // 2400 / 480 = 5 inches, which with HD set gives a height of 720; the width follows the aspect,
  // 2400 * 720 / 1080 = 1600.
  input.screen().SetReportedPixelsPerInch(480.0f);  // 5 inches wide
  GamePrefs().SetInt("HD", 1);
  menu->SetIdealResolution();
  EXPECT_EQ(input.screen().Height(), 720);
  EXPECT_EQ(input.screen().Width(), 1600);
  world.SetPlatform(engine::RuntimePlatform::Desktop);
  input.screen().SetResolution(1280, 720, false, 60);
  menu->SetIdealResolution();
  EXPECT_EQ(input.screen().Height(), 720) << "a desktop window keeps its size";
  EXPECT_FALSE(input.screen().Fullscreen());
}

TEST_F(WorldSelectionTest, AConfigurationIsDrawnAmongThoseOfTheTier) {
  // H1 holds one Hard and one Elite configuration and none for Easy, which the last step relies
  // on.
  ASSERT_TRUE(scenes->LoadSceneNow("H1", engine::LoadSceneMode::Single, *std::make_unique<engine::ContentErrors>()));
  auto* maps = world.FindFirst<MapConfigurationManager>();
  ASSERT_NE(maps, nullptr);
  // With a single Elite configuration in the pool, the draw gives the same result for any seed.
  engine::Random random(3);
  maps->ChooseConfiguration(Difficulty::Elite, random);
  ASSERT_TRUE(maps->currentConfig);
  SquadAI::EnemySpawner* spawner = maps->currentConfig->spawner.get();
  EXPECT_EQ(spawner->gameObject().name(), "Spawner Elite");
  EXPECT_TRUE(spawner->gameObject().activeInHierarchy());
  // Choosing activates the spawner's object but leaves the component disabled; PlayMap is what
  // enables it.
  EXPECT_FALSE(spawner->enabled());
  maps->PlayMap();
  EXPECT_TRUE(spawner->enabled());
  maps->ChooseConfiguration(Difficulty::Easy, random);
  // The earlier choice is dropped too, so a failed draw does not leave the Elite spawner as the
  // current one.
  EXPECT_FALSE(maps->currentConfig) << "no configuration for the tier: none chosen";
}

TEST_F(WorldSelectionTest, ASingleEventRoundStartSaysPlayAFifthOfASecondAndAFrameAfterItStarts) {
  int played = 0;
  double playedAt = 0.0;
  // OnPlay is static and outlives the test, while the lambda captures locals by reference, so the
  // connection is held in the same scope as they are.
  engine::Connection listening = RoundStartSequence::OnPlay.Connect([&] {
    ++played;
    playedAt = world.time().time;
  });
  world.Spawn(*library->LoadTemplate("templates/RoundStart"));
  const double spawnedAt = world.time().time;
  // Longer than the event's waitTime of 1, so a second signal at the end of the event would be
  // counted as well.
  Seconds(1.5);
  EXPECT_EQ(played, 1);
  // The expected delay is about 0.217 s and the tolerance one frame, so anything from 0.2 s to
  // about 0.233 s passes.
  EXPECT_NEAR(playedAt - spawnedAt, 0.2 + 1.0 / 60.0, 1.0 / 60.0 + 1e-6);
}

TEST_F(WorldSelectionTest, TheRoundEndScreenTakesOverTheEventRouterAndRefocusesContinueAfterAPurchase) {
  engine::GameObject& levelRouter = world.CreateObject("EventSystem");
  levelRouter.AddComponent<engine::EventRouter>();
  Frames(1);
  engine::GameObject& screen = world.CreateObject("Round End");
  screen.SetActive(false);  // the screen's router is created before the level's one is looked for
  engine::GameObject& screenRouter = world.CreateObject("EventSystem", &screen);
  screenRouter.AddComponent<engine::EventRouter>();
  engine::GameObject& button = world.CreateObject("Continue", &screen);
  button.AddComponent<engine::RectTransform>();
  auto& continueButton = button.AddComponent<engine::Button>();
  engine::GameObject& perk = world.CreateObject("Perk", &screen);
  perk.AddComponent<engine::RectTransform>();
  auto& perkButton = perk.AddComponent<engine::Button>();
  auto& continueMenu = screen.AddComponent<ContinueMenu>();
  continueMenu.continueButton = &continueButton;
  screen.SetActive(true);
  Frames(1);
  EXPECT_FALSE(levelRouter.activeSelf());
  EXPECT_TRUE(screenRouter.activeSelf());
  engine::EventRouter* router = engine::EventRouter::Current(world);
  ASSERT_NE(router, nullptr);
  // Focus is moved away from Continue first, so that its return can only come from the purchase
  // message.
  router->SetSelected(&perkButton);
  // The message climbs from the perk to its parent, the screen, where the ContinueMenu receives
  // it.
  world.SendMessageUpwards(perk, "OnBuy");
  EXPECT_EQ(router->selected(), &continueButton);
  int continued = 0;
  continueMenu.ContinuePressed();  // no listener: nothing
  engine::Connection listening2 = ContinueMenu::Continue.Connect([&] { ++continued; });
  continueMenu.ContinuePressed();
  EXPECT_EQ(continued, 1);
}

}  // namespace
}  // namespace run_testing
