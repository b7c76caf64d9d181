// The run session over a small in-memory world: tiers and wave factors round by round, level
// choice, the best-round and submitted-best keys, the end of a run and the round-end screen.
#include <gtest/gtest.h>

#include "SessionFixture.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "engine/services/LocalGameServices.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTexture.h"
#include "game/common/GamePrefs.h"
#include "game/economy/PostGameRankCalculator.h"

namespace run_testing {
namespace {

// What the session has configured at the moment an arena loads. It has to be copied then, since
// the round and factor are statics and the difficulty lives on the session, so all three move on
// with the next round.
struct RoundStart {
  std::string scene;
  int round;
  Difficulty tier;
  float multiplier;
};

class SessionManagerTest : public SessionTest {
 protected:
  // Records every arena load as the session configures it.
  void RecordRounds() {
    // Loads without a live session, or with a build index below 26, are skipped, so rounds[i] is
    // the arena load of round i + 1. The callback holds this, so the connection is kept in a
    // member of the same fixture.
    recording = scenes->levelLoaded.Connect([this](const engine::Scene& scene, engine::LoadSceneMode) {
      if (!SessionManager::SessionInstance || scene.buildIndex() < 26) return;
      rounds.push_back({scene.name(), SessionManager::currentRound, SessionManager::SessionInstance->currentDifficulty,
                        SessionManager::currentDifficultyMultiplier});
    });
  }
  // Runs until the round's enemies have been released (the player is free).
  void WaitForPlay() {
    // Gives up after 600 frames without failing, so a run that never reaches the sequence shows up
    // in the checks that follow. The extra half second is the time in which the spawner becomes
    // enabled.
    for (int i = 0; i < 600 && !world.FindFirst<RoundStartSequence>(); ++i) Frames(1);
    Seconds(0.5);
  }
  // Reads the first leaderboard's running total, 0 while there are no rows. A caller that plays
  // several runs must compare against a count taken before the run.
  int Submissions() const {
    std::vector<engine::LocalGameServices::LeaderboardRow> rows;
    hub->games().LeaderboardRows(rows);
    return rows.empty() ? 0 : rows[0].submissions;
  }
  bool MasteryUnlocked() const {
    std::vector<engine::LocalGameServices::AchievementRow> rows;
    hub->games().AchievementRows(rows);
    return !rows.empty() && rows[0].unlockedAt != 0;
  }
  // Switching the player object off is what counts as a death here. A failed ASSERT leaves this
  // helper but not the test that called it.
  void Die() {
    engine::GameObject* player = SessionManager::GetPlayer();
    ASSERT_NE(player, nullptr);
    player->SetActive(false);
  }

  std::vector<RoundStart> rounds;
  engine::Connection recording;
};

// Twelve clears and twelve continues configure thirteen rounds. The two seconds after the loop
// cover the 1.5 s between the last continue and its load.
TEST_F(SessionManagerTest, TiersAndWaveFactorsFollowTheRoundsWithoutEnd) {
  RecordRounds();
  Begin();
  for (int round = 1; round <= 12; ++round) {
    PlayRoundToClear();
    PressContinue();
    Frames(1);
  }
  Seconds(2.0);
  ASSERT_GE(rounds.size(), 12u);
  // Three rounds to a tier, with the factor rising by 0.3 a round. Easy begins at 1.0 and the
  // later tiers begin again at 1.3: round 6 is Medium at 1.9 and round 7 is Hard at 1.3. Steps of
  // 0.3 are not exact in a float, hence the tolerance.
  const std::pair<Difficulty, float> expected[] = {
      {Difficulty::Easy, 1.0f},   {Difficulty::Easy, 1.3f},   {Difficulty::Easy, 1.6f},  {Difficulty::Medium, 1.3f},
      {Difficulty::Medium, 1.6f}, {Difficulty::Medium, 1.9f}, {Difficulty::Hard, 1.3f},  {Difficulty::Hard, 1.6f},
      {Difficulty::Hard, 1.9f},   {Difficulty::Elite, 1.3f},  {Difficulty::Elite, 1.6f}, {Difficulty::Elite, 1.9f}};
  for (std::size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE("round " + std::to_string(i + 1));
    EXPECT_EQ(rounds[i].round, static_cast<int>(i) + 1);
    EXPECT_EQ(rounds[i].tier, expected[i].first);
    EXPECT_NEAR(rounds[i].multiplier, expected[i].second, 1e-4f);
    // Elite has no letter of its own: rounds 10 to 12 are expected to draw from the same 'H'
    // levels as Hard.
    const char pool = rounds[i].tier == Difficulty::Easy ? 'E' : rounds[i].tier == Difficulty::Medium ? 'M' : 'H';
    EXPECT_EQ(rounds[i].scene[0], pool) << rounds[i].scene;
  }
  // Easy avoids repeating the last level; the one-level pools play their level every round.
  EXPECT_NE(rounds[0].scene, rounds[1].scene);
  // Just neighbours are compared, so round 3 may return to the level of round 1.
  EXPECT_NE(rounds[1].scene, rounds[2].scene);
  for (std::size_t i = 3; i < 6; ++i) EXPECT_EQ(rounds[i].scene, "M1");
  EXPECT_EQ(GamePrefs().GetInt("World"), 13);  // the thirteenth round has been configured
}

TEST_F(SessionManagerTest, ARoundStartsFrozenThenReleasesTheChosenSpawner) {
  Begin();
  Seconds(0.1);
  // Steps single frames so that the checks below fall on the frame where the sequence appears,
  // before it releases the spawner half a second later.
  for (int i = 0; i < 60 && !world.FindFirst<RoundStartSequence>(); ++i) Frames(1);
  auto* spawner = world.FindFirst<SquadAI::EnemySpawner>();
  ASSERT_NE(spawner, nullptr) << "the chosen configuration's spawner object is active";
  EXPECT_FALSE(spawner->enabled()) << "no wave before the round-start screen says play";
  EXPECT_EQ(LivingEnemies(), 0);
  Seconds(0.5);
  EXPECT_TRUE(spawner->enabled());
  Seconds(1.0);
  EXPECT_GT(LivingEnemies(), 0);
}

// Round 5 lies below the stored 7, so an unconditional write at the round's start would lower the
// key and fail the test.
TEST_F(SessionManagerTest, TheBestRoundKeyOnlyRises) {
  GamePrefs().SetInt("World", 7);
  Begin();
  SessionManager::currentRound = 5;
  WaitForPlay();
  EXPECT_EQ(GamePrefs().GetInt("World"), 7);
}

// One run and what its end must leave behind. The -1 for an absent key works in both directions:
// it selects DeleteKey beforehand and is the default GetInt returns afterwards. rankStep tells
// whether the rank calculation ran.
struct DeathCase {
  int round;
  int storedSubmittedBest;  // -1: key absent
  bool signedIn;
  int expectedSubmissions;
  int expectedSubmittedBest;  // -1: key absent
  bool rankStep;
};

TEST_F(SessionManagerTest, ADeathSubmitsTheRoundOnlyWhenItBeatsTheSubmittedBest) {
  const DeathCase cases[] = {
      {4, -1, true, 1, 4, true},   // first run: one submission, then the key
      {3, 4, true, 0, 3, true},    // lower, signed in: no submission, the key is rewritten
      {3, 4, false, 0, 4, false},  // lower, signed out: nothing written
      {6, 4, false, 0, 4, false},  // higher, signed out: the submission fails, the key stays
  };
  for (const DeathCase& c : cases) {
    SCOPED_TRACE("round " + std::to_string(c.round) + " stored " + std::to_string(c.storedSubmittedBest));
    if (c.storedSubmittedBest >= 0) GamePrefs().SetInt("WorldHI", c.storedSubmittedBest);
    else GamePrefs().DeleteKey("WorldHI");
    hub->games().SetFailSignIn(!c.signedIn);
    if (c.signedIn) hub->games().SignIn({});
    // The hub is shared by the cases and its count keeps growing, so the difference over one run
    // is what gets checked.
    const int before = Submissions();
    PostGameRankCalculator::gameRank = PlayerRanks::Top50;  // the rank step replaces it
    Begin();
    WaitForPlay();
    // The round is set by hand once play has begun, which spares playing three to six rounds for
    // real. It must come before Die(), as the end of the run reads it.
    SessionManager::currentRound = c.round;
    Die();
    Seconds(0.5);
    EXPECT_EQ(Submissions() - before, c.expectedSubmissions);
    EXPECT_EQ(GamePrefs().GetInt("WorldHI", -1), c.expectedSubmittedBest);
    EXPECT_EQ(PostGameRankCalculator::gameRank != PlayerRanks::Top50, c.rankStep);
    // The post-game scene comes about 3 s after the death and the session goes 4 s later, about 7
    // s in all. Waiting 8 s lets the next case begin with no session left over.
    Seconds(8.0);  // the post-game scene and the session's end
    EXPECT_FALSE(SessionManager::SessionInstance);
  }
}

TEST_F(SessionManagerTest, ARankedRunShowsItsWorldsBadgeOnTheEndScreen) {
  SessionManager& session = Begin();
  auto gold = std::make_shared<engine::Sprite>(std::make_shared<engine::UiTexture>("gold", 2, 2), "gold");
  session.goldRank = gold;
  // Cleared first so that the match below can come from this run alone and not from a rank an
  // earlier run left in the static.
  SessionManager::currentRank = nullptr;
  WaitForPlay();
  SessionManager::currentRound = 3;
  Die();
  Seconds(0.5);
  EXPECT_EQ(PostGameRankCalculator::gameRank, PlayerRanks::Top3) << "the only local player is first";
  EXPECT_EQ(SessionManager::currentRank, gold);
}

TEST_F(SessionManagerTest, GoodRunsAndMasteryFollowTheRoundReached) {
  const struct {
    int round;
    bool good;
    bool mastery;
  } cases[] = {{8, false, false}, {9, true, false}, {12, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.round);
    Begin();
    WaitForPlay();
    SessionManager::currentRound = c.round;
    Die();
    Seconds(0.5);
    EXPECT_EQ(SessionManager::goodSession, c.good);
    EXPECT_EQ(MasteryUnlocked(), c.mastery);
    Seconds(8.0);
  }
}

TEST_F(SessionManagerTest, ADeathEndsTheRunThroughThePostGameSceneAndTheSessionGoes) {
  Begin();
  WaitForPlay();
  Die();
  Frames(1);
  EXPECT_NE(world.FindByName("Game Over"), nullptr);
  EXPECT_TRUE(SessionManager::SessionInstance->gameOver);
  // The two waits close in on the 3 s delay: nothing has loaded after 2.9 s and the scene is there
  // after 3.2 s. A further 4 s passes the session's own end at about 7 s.
  Seconds(2.9);
  EXPECT_NE(scenes->activeSceneBuildIndex(), SessionManager::windDownScene);
  Seconds(0.3);
  EXPECT_EQ(scenes->activeSceneBuildIndex(), SessionManager::windDownScene);
  EXPECT_TRUE(SessionManager::SessionInstance) << "it lives on 4 s after the post-game scene is asked for";
  Seconds(4.0);
  EXPECT_FALSE(SessionManager::SessionInstance);
  EXPECT_EQ(SessionManager::currentRound, 1) << "the statics keep the run's values";
}

// Two halves of one rule, that whichever ending comes first wins. The 4 s wait is longer than the
// 3 s a death takes to reach the post-game scene, so a death wrongly accepted would be seen.
TEST_F(SessionManagerTest, ALevelClearAfterTheRunEndedIsIgnoredAndADeathAfterAClearIsNoDeath) {
  SessionManager& session = Begin();
  PlayRoundToClear();
  Die();
  Seconds(4.0);
  EXPECT_FALSE(session.gameOver);
  EXPECT_NE(scenes->activeSceneBuildIndex(), SessionManager::windDownScene);
  session.GameOver();
  // Set by hand so that the check rests on the flag itself. The level clear is then raised
  // directly, and an unchanged count shows that it was turned away.
  session.gameOver = true;
  const int rounds = session.currentRoundsOfType;
  SquadAI::EnemySpawner::OnLevelClear();
  EXPECT_EQ(session.currentRoundsOfType, rounds);
}

TEST_F(SessionManagerTest, PressingContinueTwiceStartsOneLevelLoad) {
  int loads = 0;
  Begin();
  PlayRoundToClear();
  // Connected after the first round is cleared, so the load that began the run is not counted.
  engine::Connection listening =
      scenes->levelLoaded.Connect([&](const engine::Scene&, engine::LoadSceneMode) { ++loads; });
  PressContinue();
  PressContinue();
  // The waits lie either side of the 1.5 s delay, at 1.4 s and 2.4 s. A second press that queued
  // its own load would give two loads, or round 3.
  Seconds(1.4);
  EXPECT_EQ(loads, 0) << "the next level is chosen 1.5 s after continue";
  Seconds(1.0);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(SessionManager::currentRound, 2);
}

// Quitting calls GameOver and then LoadMenu. The round is submitted as after a death, but the
// post-game scene is reached within half a second and not after 3 s.
TEST_F(SessionManagerTest, QuittingARunCountsAsItsEnd) {
  Begin();
  WaitForPlay();
  SessionManager::currentRound = 2;
  SessionManager::SessionInstance->GameOver();
  SessionManager::SessionInstance->LoadMenu();
  Seconds(0.5);
  EXPECT_EQ(Submissions(), 1);
  EXPECT_EQ(GamePrefs().GetInt("WorldHI"), 2);
  EXPECT_EQ(scenes->activeSceneBuildIndex(), SessionManager::windDownScene);
}

TEST_F(SessionManagerTest, ANewRunRemovesTheSessionLeftFromTheLastOne) {
  SessionManager& first = Begin();
  WaitForPlay();
  Die();
  // Chosen to fall between the post-game scene at 3 s and the session's end at 7 s, so the old
  // session is still alive when the new run begins. The Ref turns false once its object is
  // destroyed; first must not be used after that.
  Seconds(3.5);
  engine::Ref<SessionManager> old(&first);
  ASSERT_TRUE(old);
  SessionManager& second = Begin();
  Frames(1);
  EXPECT_FALSE(old);
  EXPECT_EQ(SessionManager::SessionInstance.get(), &second);
}

TEST_F(SessionManagerTest, TheLoadingOverlayGoesWhenAOneLevelPoolReloadsTheLevelBeingPlayed) {
  // Puts in a template holding nothing but the LoadingScreen component. The static template is
  // reset before the run so that this one gets loaded, and again at the end so that later tests do
  // not inherit it.
  files->Set("Templates/Menus HUD UI/LoadingScreen.json",
             R"({"kind": "template", "root": {"name": "Overlay", "components": [{"type": "LoadingScreen"}]}})");
  LoadingScreen::loadScreenTemplate.Reset();
  RecordRounds();
  Begin();
  for (int round = 1; round <= 4; ++round) {
    PlayRoundToClear();
    PressContinue();
    Frames(1);
  }
  // Rounds 4 and 5 are both Medium, whose pool holds M1 alone, so the fifth load replaces a scene
  // with itself. An overlay that waited for a different scene would stay up.
  for (int i = 0; i < 600 && rounds.size() < 5; ++i) Frames(1);
  ASSERT_EQ(rounds.size(), 5u);
  ASSERT_EQ(rounds[3].scene, "M1");
  ASSERT_EQ(rounds[4].scene, "M1");  // the Medium pool of one reloaded its level
  Seconds(1.0);
  EXPECT_EQ(world.FindFirst<LoadingScreen>(), nullptr);
  LoadingScreen::loadScreenTemplate.Reset();
}

}  // namespace
}  // namespace run_testing
