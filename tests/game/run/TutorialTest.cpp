// The tutorial level's end and the main menu's one-time route there: the end comes on the first
// frame the player's health is past maxHealth - 5 (a heal), shows the end screen and 3 s later
// loads the first scene; a new player's first PLAY goes to the tutorial, every later one to his
// world, and a player who has played a world is never sent there.
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/PrefStore.h"
#include "game/common/GamePrefs.h"
#include "game/player/PlayerHealth.h"
#include "game/run/InstanceSessionManager.h"
#include "game/run/TutorialMode.h"
#include "game/run/TutorialRoute.h"
#include "tests/game/session/SessionFixture.h"

namespace run_testing {
namespace {

class TutorialTest : public SessionTest {
 protected:
  // The tutorial's pieces in the loaded scene: the hurt player, the end screen, the mode.
  void BuildTutorial(float startHealth) {
    engine::GameObject& player = world.CreateObject("Player");
    player.SetTag("Player");
    health = &player.AddComponent<PlayerHealth>();
    health->maxHealth = 100.0f;
    health->currentHealth = startHealth;
    endScreen = &world.CreateObject("End Screen");
    endScreen->SetActive(false);
    mode = &world.CreateObject("Tutorial").AddComponent<TutorialMode>();
    mode->endScreen = endScreen;
    Frames(1);
  }

  PlayerHealth* health = nullptr;
  engine::GameObject* endScreen = nullptr;
  TutorialMode* mode = nullptr;
};

TEST_F(TutorialTest, TheTutorialEndsOnlyAfterAHealThatLiftsThePlayerPastFiveBelowTheMaximum) {
  BuildTutorial(62.0f);
  EXPECT_EQ(mode->hp.get(), health) << "the mode takes the health of the object tagged Player";
  const struct {
    float health;
    bool ends;
  } steps[] = {{62.0f, false}, {80.0f, false}, {95.0f, false}, {95.5f, true}};
  for (const auto& step : steps) {
    health->currentHealth = step.health;
    Seconds(0.5);
    EXPECT_EQ(mode->tutorialFinished, step.ends) << step.health;
    EXPECT_EQ(endScreen->activeSelf(), step.ends) << step.health;
  }
  Seconds(2.4);
  EXPECT_EQ(ActiveScene(), "MainMenu") << "the end screen stays up 3 s";
  Seconds(0.3);
  EXPECT_EQ(ActiveScene(), "Start") << "then the first scene";
}

TEST_F(TutorialTest, AHealOfOnePackEndsItThroughThePlayersOwnHealth) {
  BuildTutorial(62.0f);
  Seconds(1.0);
  EXPECT_FALSE(endScreen->activeSelf());
  health->AddHealth(34.0f);
  Frames(1);
  EXPECT_TRUE(endScreen->activeSelf());
  health->currentHealth = 10.0f;  // hurt again during the end screen: the end goes on
  Seconds(3.2);
  EXPECT_EQ(ActiveScene(), "Start");
}

class TutorialRouteTest : public SessionTest {
 protected:
  TutorialRouteTest() { OpenMenu(); }
  // The menu's world selection with the world's session, and the route bound ahead of play.
  void OpenMenu() {
    engine::GameObject& worlds = world.CreateObject("Worlds");
    worlds.SetActive(false);
    menu = &worlds.AddComponent<InstanceSessionManager>();
    menu->simulationSessionManager = library->LoadTemplate<SessionManager>("sessions/World");
    route = &worlds.AddComponent<TutorialRoute>();
    route->worlds = menu;
    worlds.SetActive(true);
    Frames(1);
  }
  // What PLAY does: the route, then the world selection's play.
  void PressPlay() {
    route->Route();
    menu->PlayGame();
    Frames(1);
  }
  void BackToTheMenu() {
    ASSERT_TRUE(
        scenes->LoadSceneNow("MainMenu", engine::LoadSceneMode::Single, *std::make_unique<engine::ContentErrors>()));
    OpenMenu();
  }

  InstanceSessionManager* menu = nullptr;
  TutorialRoute* route = nullptr;
};

TEST_F(TutorialRouteTest, ANewPlayersFirstPlayGoesToTheTutorialAndTheNextToHisWorld) {
  menu->SetSessionManager(0);
  PressPlay();
  EXPECT_EQ(ActiveScene(), "World0_2");
  EXPECT_FALSE(SessionManager::SessionInstance);
  EXPECT_TRUE(GamePrefs().HasKey("TutorialSeen")) << "stored as he is sent there";

  BackToTheMenu();
  menu->SetSessionManager(0);
  PressPlay();
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_EQ(menu->intendedSessionManager, 0);
  Seconds(7.1);
  EXPECT_TRUE(SessionManager::SessionInstance) << "his world's run, after its title card";
}

TEST_F(TutorialRouteTest, APlayerWhoHasPlayedAWorldIsNeverSentToTheTutorial) {
  GamePrefs().SetInt("World", 3);
  menu->SetSessionManager(0);
  PressPlay();
  EXPECT_TRUE(SessionManager::SessionInstance);
  EXPECT_FALSE(GamePrefs().HasKey("TutorialSeen"));
}

TEST_F(TutorialRouteTest, WithoutItsWorldSelectionTheRouteDoesNothing) {
  route->worlds = nullptr;
  route->Route();
  EXPECT_FALSE(GamePrefs().HasKey("TutorialSeen"));
}

}  // namespace
}  // namespace run_testing
