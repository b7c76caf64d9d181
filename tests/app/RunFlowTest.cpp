// A whole run through the shipped content, headless, as a player would play it: the menu, the
// world choice and its title card, levels behind the loading overlay, round starts, waves (the
// test destroys the enemies as they appear, paying for each kill as a killing hit does), round
// ends with a perk bought, twelve rounds through every tier, the death with the achievements
// the run earned, the post-game screens and the menu again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "ShippedRun.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "engine/services/LocalGameServices.h"
#include "engine/services/ServiceHub.h"
#include "game/ai/AIController.h"
#include "game/ai/EnemySpawner.h"
#include "game/common/GamePrefs.h"
#include "game/economy/AnimatedEnd.h"
#include "game/economy/CashManager.h"
#include "game/economy/EndOfGameXP.h"
#include "game/economy/PowerupItem.h"
#include "game/economy/PowerupManager.h"
#include "game/economy/XPManager.h"
#include "game/economy/ZoneRating.h"
#include "game/input/InputMethod.h"
#include "game/run/InstanceSessionManager.h"
#include "game/session/ContinueMenu.h"
#include "game/session/LoadingScreen.h"
#include "game/session/RoundStartSequence.h"
#include "game/session/SessionManager.h"

namespace app_testing {
namespace {

// Cash score paid for each enemy the test destroys.
constexpr int kKillWorth = 100;
// Argument of the menu's SetSessionManager button that picks the Facility world.
constexpr int kFacility = 1;

// Snapshot taken as an arena loads. The round and multiplier are static session state that moves
// on with the run, so they are copied here and compared once all the rounds are in.
struct RoundSeen {
  std::string scene;
  int round;
  Difficulty tier;
  float multiplier;
};

class RunFlowTest : public ::testing::Test {
 protected:
  RunFlowTest() : driver(GameStack::Display::Headless, "runflow") { engine::SetConsoleLogging(false); }
  ~RunFlowTest() override { engine::SetConsoleLogging(true); }

  // Destroys the enemies there are, paying each kill; returns how many.
  int KillEnemies() {
    std::vector<SquadAI::AIController*> enemies;
    driver.world().FindAll(enemies);
    for (SquadAI::AIController* enemy : enemies) {
      CashManager::OnScore(kKillWorth);
      driver.world().Destroy(&enemy->gameObject());
    }
    return static_cast<int>(enemies.size());
  }

  // Declared before driver, so the capture is already running while the game is created and
  // outlives it at teardown.
  engine::LogCapture log;
  GameDriver driver;
};

TEST_F(RunFlowTest, AWholeRunFromTheMenuThroughEveryTierToThePostGameScreensAndBack) {
  ASSERT_NE(driver.game(), nullptr);
  engine::World& world = driver.world();
  engine::PrefStore& prefs = GamePrefs();
  prefs.SetInt("TutorialSeen", 1);  // the tutorial already met: PLAY starts the world
  ASSERT_TRUE(driver.game()->EnterScene("Start"));
  ASSERT_TRUE(driver.Until([&] { return driver.sceneIndex() == 24; }, 10.0)) << "the splash leads to the menu";

  // The world choice and, on the first visit, its title card.
  ASSERT_TRUE(driver.Press("SetSessionManager", kFacility));
  auto* menu = world.FindFirst<InstanceSessionManager>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->managerText->text(), "Facility");
  ASSERT_TRUE(driver.Press("PlayGame"));
  driver.Frames(2);
  EXPECT_EQ(menu->managerText->text(), "CHAPTER II: CONTACT");
  driver.Seconds(6.8);
  EXPECT_FALSE(SessionManager::SessionInstance) << "the card shows for 7 s";
  ASSERT_TRUE(driver.Until([] { return bool(SessionManager::SessionInstance); }, 0.5));
  EXPECT_NE(world.FindFirst<LoadingScreen>(), nullptr) << "the level loads behind the overlay";

  std::vector<RoundSeen> rounds;
  engine::Connection listening = driver.scenes().levelLoaded.Connect([&](const engine::Scene& scene,
                                                                         engine::LoadSceneMode) {
    if (SessionManager* session = SessionManager::SessionInstance.get(); session && scene.name() == session->lastLevel)
      rounds.push_back({scene.name(), SessionManager::currentRound, session->currentDifficulty,
                        SessionManager::currentDifficultyMultiplier});
  });

  int killed = 0;
  bool perkBought = false;
  for (int round = 1; round <= 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(driver.Until([&] { return InLastLevel(driver.world()); }, 10.0));
    ASSERT_TRUE(driver.Until([&] { return world.FindFirst<RoundStartSequence>() != nullptr; }, 2.0));
    EXPECT_NE(world.FindWithTag("Player"), nullptr);
    EXPECT_EQ(log.Count("'SetFreezeInput' has no receiver"), 0) << "the player's input source takes the freeze";
    const auto* source = world.FindWithTag("Player")->GetComponent<InputSystem::InputMethod>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->frozen) << "the player is frozen while the round-start screen plays";
    ASSERT_TRUE(driver.Until([&] { return world.FindFirst<LoadingScreen>() == nullptr; }, 2.0)) << "overlay gone";
    // Play: enemies appear in waves; destroy them until the round-end screen is up.
    const int before = killed;
    ASSERT_TRUE(driver.Until([&] { return world.FindFirst<ContinueMenu>() != nullptr; }, 240.0,
                             [&] { killed += KillEnemies(); }))
        << "the level clears once every wave is out and dead";
    EXPECT_GT(killed, before);
    EXPECT_GT(CashManager::Cash(), 0) << "kills pay";
    if (!perkBought) {
      std::vector<PowerupItem*> offers;
      world.FindAll(offers);
      EXPECT_GE(offers.size(), 5u) << "every perk is offered";
      for (PowerupItem* offer : offers) {
        if (offer->powerup == Powerups::Investment || offer->cost > CashManager::Cash()) continue;
        const int cash = CashManager::Cash();
        engine::Button* buy = offer->buyButton ? offer->buyButton->GetComponentInChildren<engine::Button>() : nullptr;
        ASSERT_NE(buy, nullptr) << "the offer has a button";
        buy->Press();
        EXPECT_EQ(CashManager::Cash(), cash - offer->cost);
        EXPECT_TRUE(PowerupManager::GetPowerupStatus(offer->powerup));
        EXPECT_FALSE(offer->buyButton && offer->buyButton->activeInHierarchy()) << "a bought offer hides";
        perkBought = true;
        break;
      }
    }
    ASSERT_TRUE(driver.Press("ContinuePressed"));
    driver.Seconds(1.4);
    EXPECT_EQ(static_cast<int>(rounds.size()), round) << "the next level is chosen 1.5 s after continue";
  }
  EXPECT_TRUE(perkBought) << "a run's cash buys a perk";
  ASSERT_TRUE(driver.Until([&] { return InLastLevel(driver.world()) && world.FindFirst<RoundStartSequence>(); }, 10.0));
  ASSERT_EQ(rounds.size(), 13u);
  const std::pair<Difficulty, float> expected[] = {
      {Difficulty::Easy, 1.0f},   {Difficulty::Easy, 1.3f},   {Difficulty::Easy, 1.6f},  {Difficulty::Medium, 1.3f},
      {Difficulty::Medium, 1.6f}, {Difficulty::Medium, 1.9f}, {Difficulty::Hard, 1.3f},  {Difficulty::Hard, 1.6f},
      {Difficulty::Hard, 1.9f},   {Difficulty::Elite, 1.3f},  {Difficulty::Elite, 1.6f}, {Difficulty::Elite, 1.9f},
      {Difficulty::Elite, 2.2f}};
  const SessionManager& session = *SessionManager::SessionInstance;
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    SCOPED_TRACE(rounds[i].scene);
    EXPECT_EQ(rounds[i].round, static_cast<int>(i) + 1);
    EXPECT_EQ(rounds[i].tier, expected[i].first);
    EXPECT_NEAR(rounds[i].multiplier, expected[i].second, 1e-4f);
    const auto& pool = rounds[i].tier == Difficulty::Easy     ? session.easyMapPool
                       : rounds[i].tier == Difficulty::Medium ? session.mediumMapPool
                                                              : session.hardMapPool;
    EXPECT_NE(std::find(pool.begin(), pool.end(), rounds[i].scene), pool.end()) << "a level of the tier's pool";
    if (i > 0) {
      EXPECT_NE(rounds[i].scene, rounds[i - 1].scene) << "two levels in a pool: no repeat";
    }
  }

  // The death in round 13.
  const int storedXp = XPManager::GetStoredXP();
  const int earnedXp = XPManager::GetEarnedXP();
  EXPECT_GT(earnedXp, 0);
  driver.Seconds(1.0);
  world.FindWithTag("Player")->SetActive(false);
  ASSERT_TRUE(driver.Until([&] { return driver.sceneIndex() == SessionManager::windDownScene; }, 5.0));
  EXPECT_EQ(prefs.GetInt("Facility"), 13) << "best round";
  EXPECT_EQ(prefs.GetInt("FacilityHI"), 13) << "submitted best";
  EXPECT_EQ(prefs.GetInt("XP"), storedXp + earnedXp) << "experience stored at game over";
  EXPECT_TRUE(SessionManager::goodSession);
  std::vector<engine::LocalGameServices::LeaderboardRow> boards;
  engine::ServiceHub::Current()->games().LeaderboardRows(boards);
  const auto facility =
      std::find_if(boards.begin(), boards.end(), [](const auto& row) { return row.id == "Facility"; });
  ASSERT_NE(facility, boards.end());
  EXPECT_EQ(facility->best, 13);
  // The achievements of this run: the world's mastery (past round 11), and the challenges it
  // kept to their targets: no weapon picked up, the pistol kept, never healed (so never above a
  // third of his health either). The perk bought after round 1 broke the no-perks challenge
  // before its target.
  std::vector<engine::LocalGameServices::AchievementRow> achievements;
  engine::ServiceHub::Current()->games().AchievementRows(achievements);
  std::vector<std::string> earned;
  for (const auto& row : achievements)
    if (row.unlocked) earned.push_back(row.id);
  EXPECT_EQ(earned, (std::vector<std::string>{"FacilityMastery", "PistolOnly", "NoHeal", "StickToGuns", "ThirdHealth"}));

  // The post-game screens: the stars, then both bars, then the menu.
  ASSERT_TRUE(driver.Until([&] { return world.FindFirst<AnimatedEnd>() != nullptr; }, 2.0));
  EndOfGameXP* screen = world.FindFirst<EndOfGameXP>();
  ASSERT_NE(screen, nullptr);
  bool mapBarShown = false, skinBarShown = false;
  ASSERT_TRUE(driver.Until([&] { return driver.sceneIndex() == 24; }, 60.0,
                           [&] {
                             if (EndOfGameXP* live = world.FindFirst<EndOfGameXP>()) {
                               mapBarShown = mapBarShown || live->mapLevel->rootObject->activeInHierarchy();
                               skinBarShown = skinBarShown || live->skinLevel->rootObject->activeInHierarchy();
                             }
                           }));
  EXPECT_TRUE(mapBarShown);
  EXPECT_TRUE(skinBarShown);
  driver.Seconds(5.0);
  EXPECT_FALSE(SessionManager::SessionInstance) << "the session is gone";

  // The menu shows the stored progress: the world's tile has its best round and five stars.
  std::vector<ZoneRating*> tiles;
  world.FindAll(tiles);
  const auto tile = std::find_if(tiles.begin(), tiles.end(), [](ZoneRating* t) { return t->worldName == "Facility"; });
  ASSERT_NE(tile, tiles.end());
  EXPECT_EQ((*tile)->highestRoundText->text(), "13");
  int starsShown = 0;
  for (const auto& star : (*tile)->stars) starsShown += star && star->activeInHierarchy() ? 1 : 0;
  EXPECT_EQ(starsShown, 5);

  // The second visit of the world starts at once, without its title card.
  ASSERT_TRUE(driver.Press("SetSessionManager", kFacility));
  ASSERT_TRUE(driver.Press("PlayGame"));
  EXPECT_TRUE(SessionManager::SessionInstance);
}

}  // namespace
}  // namespace app_testing
