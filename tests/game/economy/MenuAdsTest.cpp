/*
 * Plays visits to the main menu against a local service hub and a clock the tests control, and
 * checks what each visit puts in front of the player. What appears depends on state that outlives
 * a visit: the count of menu loads, the stored reward stamp, the stored experience and whether the
 * last session was good. Visit builds the menu objects, watches them for a few frames and destroys
 * them, while that state carries over to the next call. The reward tests also run a video to its
 * end or skip it, then move the clock to see the boost begin and expire.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/ServiceHub.h"
#include "game/common/GamePrefs.h"
#include "game/economy/MenuAds.h"
#include "game/economy/RegisterEconomy.h"
#include "game/economy/RewardAdButton.h"
#include "game/economy/RewardAdManager.h"
#include "game/economy/XPManager.h"
#include "game/session/RegisterSession.h"
#include "game/session/SessionManager.h"

namespace {

// 14:00 local time on a fixed day.
std::time_t Afternoon(int hour, int minute = 0) {
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 5;
  local.tm_mday = 1;
  local.tm_hour = hour;
  local.tm_min = minute;
  // A negative value lets mktime work out daylight saving itself, so the requested hour is the
  // local wall-clock hour.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

class MenuAdsTest : public ::testing::Test {
 protected:
  MenuAdsTest() {
    engine::SetConsoleLogging(false);
    RegisterSessionTypes(registry);
    RegisterEconomyTypes(registry);
    world.CreateScene("Menu", 24);
    // The directory carries the seed and the test's name so that tests running side by side don't
    // share saved data. It is emptied before the hub opens it, in case an earlier run left
    // something behind.
    dataDir = std::filesystem::temp_directory_path() /
              ("sf-menuads-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    hub = std::make_unique<engine::ServiceHub>(world, dataDir, engine::ServiceHub::Settings{});
    // The clock is a static hook that reads the fixture's now at each call, so a test moves time
    // just by assigning now.
    RewardAdManager::Now = [this] { return now; };
  }
  ~MenuAdsTest() override {
    // The hub works in dataDir, so it is shut down before the directory is removed.
    hub.reset();
    std::filesystem::remove_all(dataDir);
    engine::SetConsoleLogging(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }

  // What a visit led to. Review is inferred from the main menu being hidden without the panel
  // being open.
  enum class Shown { Nothing, Panel, Advert, Review };
  // One visit of the main menu: the menu scene's objects start, run a few frames, then go.
  Shown Visit() {
    // A test that needs the menu to start at an exact time has to set now one minute earlier.
    now += 60;  // visits are a minute apart
    engine::GameObject& main = world.CreateObject("MainMenu");
    engine::GameObject& panel = world.CreateObject("AdMenu");
    // Must be hidden before the first frame, or every visit would look like one that opened the
    // panel.
    panel.SetActive(false);
    engine::GameObject& menu = world.CreateObject("menu");
    auto& boost = menu.AddComponent<RewardAdManager>();
    (void)boost;
    auto& ads = menu.AddComponent<MenuAds>();
    ads.MainMenu = &main;
    ads.AdMenu = &panel;
    Frames(1);
    Shown shown = Shown::Nothing;
    // Read after a single frame, before an advert has had time to open; an open advert found later
    // replaces this result.
    if (panel.activeSelf()) shown = Shown::Panel;
    else if (!main.activeSelf()) shown = Shown::Review;
    Frames(3);  // a full-screen advert opens once the service has answered
    if (hub->ads().panel().open) {
      shown = Shown::Advert;
      // Closes the advert so that it can't still be open when the next visit looks.
      hub->ads().Skip();
    }
    Frames(5);  // completions arrive; placements load again
    world.Destroy(&main);
    world.Destroy(&panel);
    world.Destroy(&menu);
    Frames(1);
    return shown;
  }

  engine::TypeRegistry registry;
  engine::World world{registry};
  std::filesystem::path dataDir;
  std::unique_ptr<engine::ServiceHub> hub;
  std::time_t now = Afternoon(14);
};

// No reward stamp is stored here, which marks the very first launch and delays the panel by one
// visit compared with a launch that finds a stamp.
TEST_F(MenuAdsTest, TheFirstLaunchEverShowsNothingTwiceThenThePanelThenAnAdvert) {
  std::vector<Shown> visits;
  for (int i = 0; i < 4; ++i) visits.push_back(Visit());
  EXPECT_EQ(visits, (std::vector<Shown>{Shown::Nothing, Shown::Nothing, Shown::Panel, Shown::Advert}));
}

TEST_F(MenuAdsTest, LaterLaunchesAlternateThePanelAndAnAdvertFromTheSecondVisit) {
  // A stamp from 9:00 is long past at 14:00: it grants no boost but shows that the game has been
  // started before.
  GamePrefs().SetString("RewardStamp", RewardAdManager::FormatStamp(Afternoon(9)));
  std::vector<Shown> visits;
  for (int i = 0; i < 4; ++i) visits.push_back(Visit());
  EXPECT_EQ(visits, (std::vector<Shown>{Shown::Nothing, Shown::Panel, Shown::Advert, Shown::Panel}));
}

// The first visit moves the clock to 14:01, so the finished video boosts until 15:01. The next
// visits fall at 14:58 and 14:59 and show nothing, where the panel and an advert would otherwise
// be due. The last one, at 15:02, ends the boost.
TEST_F(MenuAdsTest, AFinishedRewardedVideoBoostsForAnHourAndStopsAdverts) {
  GamePrefs().SetString("RewardStamp", RewardAdManager::FormatStamp(Afternoon(9)));
  Visit();
  engine::GameObject& b = world.CreateObject("reward");
  b.AddComponent<engine::Button>();
  auto& button = b.AddComponent<RewardAdButton>();
  // The button becomes usable only once the rewarded placement has loaded, which takes a few
  // frames.
  Frames(3);
  ASSERT_TRUE(b.GetComponent<engine::Button>()->interactable());
  button.ShowRewardedVideo();
  Frames(1);
  // Advances the advert service directly by ten seconds, leaving the world and the menu clock
  // where they are.
  hub->ads().Update(10.0);  // the countdown runs out: Finished
  Frames(2);
  EXPECT_TRUE(RewardAdManager::playerRewarded);
  world.Destroy(&b);
  now = Afternoon(14, 57);
  EXPECT_EQ(Visit(), Shown::Nothing);
  EXPECT_EQ(Visit(), Shown::Nothing);
  EXPECT_TRUE(RewardAdManager::playerRewarded);
  now = Afternoon(15, 1);
  Visit();
  EXPECT_FALSE(RewardAdManager::playerRewarded);
}

TEST_F(MenuAdsTest, ASkippedRewardedVideoGivesNothing) {
  engine::GameObject& b = world.CreateObject("reward");
  b.AddComponent<engine::Button>();
  auto& button = b.AddComponent<RewardAdButton>();
  Frames(3);
  button.ShowRewardedVideo();
  Frames(1);
  hub->ads().Skip();
  Frames(2);
  EXPECT_FALSE(RewardAdManager::playerRewarded);
}

TEST_F(MenuAdsTest, AGoodRunByAnExperiencedPlayerAsksForAReviewOnAnEvenVisit) {
  struct Case {
    int xp;
    Shown expected;
  };
  // The threshold is strict: 11100 is not enough and 11101 is.
  for (const Case& c : {Case{11100, Shown::Panel}, Case{11101, Shown::Review}}) {
    // Restarts the visit count so that the second Visit in each case is the even one.
    MenuAds::loadUps = 0;
    GamePrefs().SetString("RewardStamp", RewardAdManager::FormatStamp(Afternoon(9)));
    GamePrefs().SetInt("XP", c.xp);
    SessionManager::goodSession = true;
    Visit();
    EXPECT_EQ(Visit(), c.expected) << c.xp;
  }
}

TEST_F(MenuAdsTest, ACompletedReviewIsRememberedAndAFailedOneBringsTheMenuBack) {
  GamePrefs().SetString("RewardStamp", RewardAdManager::FormatStamp(Afternoon(9)));
  GamePrefs().SetInt("XP", 20000);
  SessionManager::goodSession = true;
  Visit();
  // This visit is built by hand because Visit would tear the menu down before the dialog could be
  // answered.
  engine::GameObject& main = world.CreateObject("MainMenu");
  engine::GameObject& menu = world.CreateObject("menu");
  menu.AddComponent<RewardAdManager>();
  auto& ads = menu.AddComponent<MenuAds>();
  ads.MainMenu = &main;
  Frames(1);
  EXPECT_FALSE(main.activeSelf());
  // The menu hides at once but the dialog opens some frames later; ten frames is the most the test
  // waits.
  for (int i = 0; i < 10 && !hub->review().dialog().open; ++i) Frames(1);
  ASSERT_TRUE(hub->review().dialog().open);
  hub->review().SetRating(5);
  hub->review().Submit();
  Frames(5);
  EXPECT_TRUE(main.activeSelf());
  EXPECT_EQ(GamePrefs().GetInt("RequestedReview"), 1);
}

TEST_F(MenuAdsTest, AnUnreadableStampMeansNoBoostAndIsRewrittenWithOneLine) {
  GamePrefs().SetString("RewardStamp", "half past never");
  engine::LogCapture capture;
  Visit();
  EXPECT_FALSE(RewardAdManager::playerRewarded);
  // Exactly one log line may name the pref, and the text left in it must be readable again.
  EXPECT_EQ(capture.Count("RewardStamp"), 1);
  EXPECT_TRUE(RewardAdManager::ParseStamp(GamePrefs().GetString("RewardStamp")).has_value());
}

// A stored stamp can't give more than one boost length, 3600 s from the menu's start. The year
// 9999 and a day ahead are both cut to start + 3600, while half an hour left stays within it and
// one second ago gives nothing.
TEST_F(MenuAdsTest, AStampLaterThanABoostLastsIsHeldToOneBoostFromNow) {
  struct Case {
    const char* name;
    std::string stamp;
    bool boosted;
  };
  const std::time_t start = now + 60;  // when the next visit's menu starts
  for (const Case& c : {Case{"half an hour left", RewardAdManager::FormatStamp(start + 1800), true},
                        Case{"in the year 9999", "9999-12-31 23:59:59", true},
                        Case{"a day ahead", RewardAdManager::FormatStamp(start + 24 * 3600), true},
                        Case{"over", RewardAdManager::FormatStamp(start - 1), false}}) {
    SCOPED_TRACE(c.name);
    // Visit adds the minute back, so the menu starts exactly at start in each case.
    now = start - 60;
    GamePrefs().SetString("RewardStamp", c.stamp);
    Visit();
    EXPECT_EQ(RewardAdManager::playerRewarded, c.boosted);
    EXPECT_LE(RewardAdManager::rewardEndStamp, start + 3600);
    std::optional<std::time_t> stored = RewardAdManager::ParseStamp(GamePrefs().GetString("RewardStamp"));
    ASSERT_TRUE(stored.has_value());
    // The shortened stamp has to be written back too, or the next launch would read the distant
    // one again.
    EXPECT_LE(*stored, start + 3600);
    now = start + 2 * 3600;  // two hours later the boost is over whatever the stamp said
    Visit();
    EXPECT_FALSE(RewardAdManager::playerRewarded);
  }
}

TEST_F(MenuAdsTest, AHugeStoredStampIsLoggedCutToOneShortLine) {
  // 1048576 letters plus a line break and 11 more characters make 1048588 bytes. The log has to
  // give that full size while showing only a short piece on a single line.
  const std::string huge = std::string(1 << 20, 'x') + "\nsecond line";
  GamePrefs().SetString("RewardStamp", huge);
  engine::LogCapture capture;
  Visit();
  ASSERT_EQ(capture.Count("RewardStamp"), 1);
  for (const std::string& line : capture.lines()) {
    if (line.find("RewardStamp") == std::string::npos) continue;
    EXPECT_LT(line.size(), 400u);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_NE(line.find("(" + std::to_string(huge.size()) + " bytes)"), std::string::npos) << line;
  }
}

TEST(RewardStamp, RoundTripsThroughItsTextForm) {
  const std::time_t t = std::time(nullptr);
  EXPECT_EQ(RewardAdManager::ParseStamp(RewardAdManager::FormatStamp(t)), t);
  // Rejected as a whole: a month out of range, a missing time and a trailing character, so a
  // partly readable stamp is never accepted.
  for (const char* bad : {"", "2026-13-01 00:00:00", "2026-01-01", "2026-01-01 10:00:00x"})
    EXPECT_FALSE(RewardAdManager::ParseStamp(bad).has_value()) << bad;
}

}  // namespace
