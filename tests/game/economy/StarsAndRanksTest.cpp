/*
 * Covers the star and rank tables and the menu parts that display them: world tiles, the rank
 * badge, the post-game rank and the sign-in buttons. The fixture runs a local service hub with one
 * leaderboard, whose answers arrive some frames after a request, so tests step frames between
 * asking and checking. Sign-in comes before anything that reads a rank. The login state is static
 * and is carried from one menu to the next, which the failed sign-in test depends on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/ServiceHub.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "game/common/GamePrefs.h"
#include "game/economy/PostGameRankCalculator.h"
#include "game/economy/RegisterEconomy.h"
#include "game/economy/RetrieveRanksInMenu.h"
#include "game/economy/ServiceLogin.h"
#include "game/economy/ZoneRating.h"
#include "game/session/SessionManager.h"

namespace {

TEST(SessionTables, StarsForARoundAndRankForAPosition) {
  // One star to start with and one more for every three rounds, up to five: round 8 gives 8 / 3 +
  // 1 = 3, round 9 gives 4, and round 40 is held at 5.
  const std::pair<int, int> stars[] = {{0, 1}, {2, 1}, {3, 2},  {5, 2},  {6, 3},
                                       {8, 3}, {9, 4}, {11, 4}, {12, 5}, {40, 5}};
  for (auto [round, expected] : stars) EXPECT_EQ(SessionManager::CalculateNumberOfStars(round), expected) << round;
  // Tests both sides of each limit, 100, 50, 10 and 3. Positions of zero and below still count as
  // Top3.
  const std::pair<int, PlayerRanks> ranks[] = {
      {101, PlayerRanks::None}, {100, PlayerRanks::Top100}, {51, PlayerRanks::Top100}, {50, PlayerRanks::Top50},
      {11, PlayerRanks::Top50}, {10, PlayerRanks::Top10},   {4, PlayerRanks::Top10},   {3, PlayerRanks::Top3},
      {0, PlayerRanks::Top3},   {-5, PlayerRanks::Top3}};
  for (auto [position, expected] : ranks)
    EXPECT_EQ(SessionManager::CalculatePlayerRank(position), expected) << position;
}

class StarsAndRanksTest : public ::testing::Test {
 protected:
  // The flag has to be passed through the constructor because the hub reads its settings when it
  // is built, before a test body runs.
  explicit StarsAndRanksTest(bool failSignIn = false) {
    engine::SetConsoleLogging(false);
    engine::RegisterUiTypes(registry);
    RegisterEconomyTypes(registry);
    world.CreateScene("Menu", 24);
    dataDir = std::filesystem::temp_directory_path() /
              (std::string("sf-ranks-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    engine::ServiceHub::Settings settings;
    settings.games.leaderboards = {{"Simulation", "Simulation"}};
    settings.games.failSignIn = failSignIn;
    hub = std::make_unique<engine::ServiceHub>(world, dataDir, settings);
  }
  ~StarsAndRanksTest() override {
    // Shuts the hub down before its data directory is deleted.
    hub.reset();
    std::filesystem::remove_all(dataDir);
    engine::SetConsoleLogging(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }
  // The menu's leaderboard buttons and sign-in button, with a login component over them.
  struct MenuButtons {
    engine::GameObject* real;
    engine::GameObject* greyed;
    engine::GameObject* signIn;
  };
  MenuButtons MakeLogin() {
    MenuButtons b{&world.CreateObject("real"), &world.CreateObject("greyed"), &world.CreateObject("signIn")};
    // Starts hidden so that a test can tell when the login component brings it up.
    b.signIn->SetActive(false);
    auto& login = world.CreateObject("login").AddComponent<ServiceLogin>();
    login.leaderboardReal = b.real;
    login.leaderboardGreyed = b.greyed;
    login.signIn = b.signIn;
    return b;
  }
  // Leaves the local player signed in with a score on the board. The frames at the end let both
  // answers arrive before the caller goes on.
  void SignInAndScore(int round) {
    hub->games().SignIn(nullptr);
    hub->games().SubmitScore("Simulation", round, nullptr);
    Frames(3);
  }

  engine::TypeRegistry registry;
  engine::World world{registry};
  std::filesystem::path dataDir;
  std::unique_ptr<engine::ServiceHub> hub;
};

TEST_F(StarsAndRanksTest, AWorldTileShowsItsBestRoundAndStars) {
  struct Case {
    bool stored;
    int best;
    const char* text;
    int stars;
  };
  // A world with no stored round shows 0 and no stars, although the star table itself gives round
  // 0 one star. Round 9 gives 9 / 3 + 1 = 4.
  for (const Case& c : {Case{false, 0, "0", 0}, Case{true, 9, "9", 4}}) {
    if (c.stored) GamePrefs().SetInt("Ruin", c.best);
    else GamePrefs().DeleteKey("Ruin");
    engine::GameObject& tile = world.CreateObject("tile");
    auto& rating = tile.AddComponent<ZoneRating>();
    rating.worldName = "Ruin";
    rating.highestRoundText = &tile.AddComponent<engine::Text>();
    for (int i = 0; i < 5; ++i) rating.stars.emplace_back(&world.CreateObject("star", &tile));
    Frames(1);
    EXPECT_EQ(rating.highestRoundText->text(), c.text);
    int shown = 0;
    for (auto& s : rating.stars) shown += s->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, c.stars);
    world.Destroy(&tile);
    // Lets the destruction take effect before the next tile is built.
    Frames(1);
  }
}

TEST_F(StarsAndRanksTest, TheMenuBadgeShowsTheSignedInPlayersRank) {
  engine::GameObject& menu = world.CreateObject("badge");
  auto& badge = menu.AddComponent<RetrieveRanksInMenu>();
  badge.androidLeaderboardID = "Simulation";
  badge.standard = &world.CreateObject("standard");
  badge.gold = &world.CreateObject("gold");
  badge.standard->SetActive(false);
  badge.gold->SetActive(false);
  // Needed before TryGetRank, which otherwise only schedules another try a second later.
  SignInAndScore(7);
  badge.TryGetRank();
  Frames(3);
  EXPECT_TRUE(badge.gold->activeSelf());  // the only local player is first
  EXPECT_FALSE(badge.standard->activeSelf());
}

TEST_F(StarsAndRanksTest, ABadgeForPositionsSevenAndOneHundredTwenty) {
  engine::GameObject& menu = world.CreateObject("badge");
  auto& badge = menu.AddComponent<RetrieveRanksInMenu>();
  badge.silver = &world.CreateObject("silver");
  badge.silver->SetActive(false);
  // Hands the answer to the badge directly, so positions a single local player can't reach can be
  // tested. Position 120 is outside the top 100 and shows nothing; 7 lies between 4 and 10, the
  // Top10 rank, and shows silver.
  badge.RankRetrieved(LeaderboardData{true, 12, 120});
  EXPECT_FALSE(badge.silver->activeSelf());
  badge.RankRetrieved(LeaderboardData{true, 12, 7});
  EXPECT_TRUE(badge.silver->activeSelf());
}

TEST_F(StarsAndRanksTest, TheRunsRankComesFromThePlayersEntryAfterSubmission) {
  SignInAndScore(12);
  PostGameRankCalculator::CalculatePostGameRank("Simulation");
  // The call only sends the request, so the rank still reads None until the answer comes in.
  EXPECT_EQ(PostGameRankCalculator::gameRank, PlayerRanks::None);
  Frames(3);
  EXPECT_EQ(PostGameRankCalculator::gameRank, PlayerRanks::Top3);
}

TEST_F(StarsAndRanksTest, TheMenuSignsInOnceByItselfAndSwapsTheLeaderboardButtons) {
  MenuButtons buttons = MakeLogin();
  engine::GameObject& real = *buttons.real;
  engine::GameObject& greyed = *buttons.greyed;
  Frames(1);
  EXPECT_TRUE(ServiceLogin::attemptedLogin);
  // After one frame the attempt has been made but not answered, so the real button must still be
  // hidden.
  EXPECT_FALSE(real.activeSelf());
  Frames(3);
  EXPECT_TRUE(ServiceLogin::loggedIn);
  EXPECT_TRUE(real.activeSelf());
  EXPECT_FALSE(greyed.activeSelf());
}

// The same fixture with a hub that refuses sign-in.
class FailingSignInTest : public StarsAndRanksTest {
 protected:
  FailingSignInTest() : StarsAndRanksTest(true) {}
};

TEST_F(FailingSignInTest, AFailedSignInKeepsTheGreyedButtonAndOffersSignIn) {
  MenuButtons buttons = MakeLogin();
  engine::GameObject& real = *buttons.real;
  engine::GameObject& greyed = *buttons.greyed;
  engine::GameObject& signIn = *buttons.signIn;
  Frames(4);
  EXPECT_FALSE(ServiceLogin::loggedIn);
  EXPECT_FALSE(real.activeSelf());
  EXPECT_TRUE(greyed.activeSelf());
  EXPECT_TRUE(signIn.activeSelf());
  // A later menu does not try again by itself; it shows the sign-in button.
  signIn.SetActive(false);
  // A second login component sees from the static flag that an attempt was already made. Only its
  // sign-in button is set, as that is the one it has to show.
  auto& again = world.CreateObject("login2").AddComponent<ServiceLogin>();
  again.signIn = &signIn;
  Frames(1);
  EXPECT_TRUE(signIn.activeSelf());
}

TEST_F(FailingSignInTest, WithoutSignInTheBadgeTriesAgainEverySecond) {
  auto& badge = world.CreateObject("badge").AddComponent<RetrieveRanksInMenu>();
  badge.TryGetRank();
  EXPECT_TRUE(badge.IsInvoking("TryGetRank"));
  // 65 frames are about 1.08 s, just enough for the one-second retry to run once.
  Frames(65);
  EXPECT_TRUE(badge.IsInvoking("TryGetRank"));  // it asked again and is waiting once more
}

}  // namespace
