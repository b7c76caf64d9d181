// Two games one after the other in one process, as the tests and a restarted program have them:
// nothing the first one leaves in the game's statics (singletons, static events, run values,
// counters since the program started) is seen by the second.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "GameDriver.h"
#include "engine/core/Scene.h"
#include "game/ai/AIController.h"
#include "game/ai/AIManager.h"
#include "game/ai/EnemySpawner.h"
#include "game/common/GamePrefs.h"
#include "game/economy/AnimatedEnd.h"
#include "game/economy/CashManager.h"
#include "game/economy/MenuAds.h"
#include "game/economy/PostGameRankCalculator.h"
#include "game/economy/PowerupManager.h"
#include "game/economy/RewardAdManager.h"
#include "game/economy/ServiceLogin.h"
#include "game/economy/XPManager.h"
#include "game/session/ContinueMenu.h"
#include "game/session/LoadingScreen.h"
#include "game/session/RoundStartSequence.h"
#include "game/session/SessionManager.h"
#include "game/ui/MusicManager.h"
#include "game/ui/SoundFXPlayer.h"

namespace app_testing {
namespace {

// The world's index, handed to the menu's SetSessionManager button.
constexpr int kSimulation = 0;

struct Static {
  const char* name;
  std::function<bool()> fresh;  // holds the value a program starts with
};

// The table is built once, but each entry reads its static anew when called, so the same rows
// serve twice: to show that the first game changed the values, and to show that they are back
// afterwards. A new row needs both halves: a start value here, and something in the first game
// that moves the static away from it, or the count of changed rows no longer fits.
const std::vector<Static>& Statics() {
  static const std::vector<Static> table = {
      {"SessionManager::SessionInstance", [] { return !SessionManager::SessionInstance; }},
      {"SessionManager::currentRound", [] { return SessionManager::currentRound == 1; }},
      {"SessionManager::currentDifficultyMultiplier",
       [] { return SessionManager::currentDifficultyMultiplier == 1.0f; }},
      {"SessionManager::goodSession", [] { return !SessionManager::goodSession; }},
      {"SessionManager::currentRank", [] { return !SessionManager::currentRank; }},
      {"RoundStartSequence::OnPlay", [] { return RoundStartSequence::OnPlay.empty(); }},
      {"ContinueMenu::Continue", [] { return ContinueMenu::Continue.empty(); }},
      {"LoadingScreen::loadScreenTemplate", [] { return !LoadingScreen::loadScreenTemplate; }},
      {"CashManager::CashSystem", [] { return !CashManager::CashSystem; }},
      {"CashManager::OnGainScore", [] { return CashManager::OnGainScore.empty(); }},
      {"CashManager::OnMultiplierChange", [] { return CashManager::OnMultiplierChange.empty(); }},
      {"PowerupManager::PowerupSystem", [] { return !PowerupManager::PowerupSystem; }},
      {"PowerupManager::OnBuyPerk", [] { return PowerupManager::OnBuyPerk.empty(); }},
      {"XPManager::XPSystem", [] { return !XPManager::XPSystem; }},
      {"AnimatedEnd::OnEndFinished", [] { return AnimatedEnd::OnEndFinished.empty(); }},
      {"PostGameRankCalculator::gameRank", [] { return PostGameRankCalculator::gameRank == PlayerRanks::None; }},
      {"ServiceLogin::attemptedLogin", [] { return !ServiceLogin::attemptedLogin; }},
      {"ServiceLogin::loggedIn", [] { return !ServiceLogin::loggedIn; }},
      {"MenuAds::loadUps", [] { return MenuAds::loadUps == 0; }},
      {"RewardAdManager::instance", [] { return !RewardAdManager::instance; }},
      {"RewardAdManager::playerRewarded", [] { return !RewardAdManager::playerRewarded; }},
      {"RewardAdManager::rewardEndStamp", [] { return RewardAdManager::rewardEndStamp == 0; }},
      {"MusicManager::music", [] { return !MusicManager::music; }},
      {"SoundFXPlayer::SFX", [] { return !SoundFXPlayer::SFX; }},
      {"AIManager::SquadManager", [] { return !SquadAI::AIManager::SquadManager; }},
      {"EnemySpawner::LEVEL_CLEAR", [] { return !SquadAI::EnemySpawner::LEVEL_CLEAR; }},
      {"EnemySpawner::SPAWNING_ENEMIES", [] { return !SquadAI::EnemySpawner::SPAWNING_ENEMIES; }},
      {"EnemySpawner::OnLevelClear", [] { return SquadAI::EnemySpawner::OnLevelClear.empty(); }},
  };
  return table;
}

TEST(SecondRunTest, AGameLeavesNothingInTheStaticsOfTheNextOneInTheSameProcess) {
  engine::SetConsoleLogging(false);
  // Listeners someone forgot to drop: they outlive the first game.
  std::vector<engine::Connection> forgotten;
  int firstVisit = -1;  // the menu's visit count after a new program's first visit
  {
    // The inner block sets the first game's lifetime: its destructor runs at the closing brace,
    // before the statics are checked again.
    GameDriver first(GameStack::Display::Headless, "second-run-first");
    ASSERT_NE(first.game(), nullptr);
    GamePrefs().SetInt("TutorialSeen", 1);  // the tutorial already met: PLAY starts the world
    ASSERT_TRUE(first.game()->EnterScene("Start"));
    ASSERT_TRUE(first.Until([&] { return first.sceneIndex() == 24; }, 10.0));
    first.Frames(2);
    // Kept now because the counter is overwritten with 5 further down; the second game's first
    // visit is compared with this number.
    firstVisit = MenuAds::loadUps;
    ASSERT_TRUE(first.Press("SetSessionManager", kSimulation));
    ASSERT_TRUE(first.Press("PlayGame"));
    ASSERT_TRUE(first.Until([] { return bool(SessionManager::SessionInstance); }, 10.0));
    // The first round, to its level clear and on to the second.
    ASSERT_TRUE(first.Until([&] { return first.world().FindFirst<ContinueMenu>() != nullptr; }, 240.0,
                            [&] {
                              // Runs again and again while waiting, so enemies of later waves are
                              // destroyed as they appear. They are collected into a vector first,
                              // so Destroy does not disturb the search.
                              std::vector<SquadAI::AIController*> enemies;
                              first.world().FindAll(enemies);
                              for (SquadAI::AIController* enemy : enemies) first.world().Destroy(&enemy->gameObject());
                            }));
    ASSERT_TRUE(first.Press("ContinuePressed"));
    first.Seconds(0.5);
    // The round has moved from its start value of 1 to 2, so this static is changed by play itself
    // and needs no assignment below.
    EXPECT_EQ(SessionManager::currentRound, 2);
    // What a longer run and the post-game screens would leave as well.
    SessionManager::goodSession = true;
    // These assignments stand in for play that the test does not go through; each value differs
    // from the start value in the table, such as 5 visits against 0.
    MenuAds::loadUps = 5;
    // Takes the rank from the live session, so it has to happen while SessionInstance is still
    // set.
    SessionManager::currentRank = SessionManager::SessionInstance->goldRank;
    PostGameRankCalculator::gameRank = PlayerRanks::Top3;
    RewardAdManager::playerRewarded = true;
    RewardAdManager::rewardEndStamp = 1;
    SquadAI::EnemySpawner::LEVEL_CLEAR = true;
    SquadAI::EnemySpawner::SPAWNING_ENEMIES = true;
    // The listeners do nothing; they only make each event non-empty. Their connections go into
    // `forgotten`, declared outside the block, so they are not dropped along with the first game,
    // and the events can be empty afterwards only if the game clears them.
    forgotten.push_back(RoundStartSequence::OnPlay.Connect([] {}));
    forgotten.push_back(ContinueMenu::Continue.Connect([] {}));
    forgotten.push_back(CashManager::OnGainScore.Connect([](int) {}));
    forgotten.push_back(CashManager::OnMultiplierChange.Connect([](int) {}));
    forgotten.push_back(PowerupManager::OnBuyPerk.Connect([] {}));
    forgotten.push_back(AnimatedEnd::OnEndFinished.Connect([] {}));
    forgotten.push_back(SquadAI::EnemySpawner::OnLevelClear.Connect([] {}));
    int dirty = 0;
    // Counts the rows that no longer hold their start value: 27 of the 28 are expected.
    for (const Static& s : Statics()) dirty += s.fresh() ? 0 : 1;
    // All but the menu's advert manager, whose scene is gone already.
    EXPECT_EQ(dirty, static_cast<int>(Statics().size()) - 1) << "the first game leaves its mark";
  }

  // Checked between the two games, so the reset has to come with the end of the first one and
  // cannot be left to the start of the second. EXPECT_TRUE goes on after a failure, so every stale
  // static is listed by name in one run.
  for (const Static& s : Statics()) EXPECT_TRUE(s.fresh()) << s.name << " after the first game";

  GameDriver second(GameStack::Display::Headless, "second-run-second");
  ASSERT_NE(second.game(), nullptr);
  // Follows the first game's path to the menu, with the same two frames after it, so that the
  // visit counts are read at the same point. PLAY is not pressed here, so the tutorial preference
  // is not needed.
  ASSERT_TRUE(second.game()->EnterScene("Start"));
  ASSERT_TRUE(second.Until([&] { return second.sceneIndex() == 24; }, 10.0));
  second.Frames(2);
  EXPECT_EQ(MenuAds::loadUps, firstVisit) << "the second game's first menu visit is its first";
  EXPECT_EQ(SessionManager::currentRound, 1);
  // Reaching the menu alone must not bring a session into being; in the first game it was there
  // only after PlayGame.
  EXPECT_FALSE(SessionManager::SessionInstance);
  engine::SetConsoleLogging(true);
}

}  // namespace
}  // namespace app_testing
