/*
 * Drives the stored game services and the date text with a hand-stepped frame queue and a clock
 * that the test sets. The service tests open a service on the fixture's temporary directory, make
 * requests, step the frames so that the callbacks run, then look at the results, the row lists or
 * the captured log lines. A record is aged by raising the fixture's now between submissions.
 * Opening a second service on the same directory reads back what the first one stored. The date
 * test stands apart from the fixture: it changes the time zone of the whole process and puts it
 * back at the end.
 */
#include "engine/services/LocalGameServices.h"

#include "engine/services/DateText.h"

#include "engine/core/Log.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/engine/services/Frames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace engine {
namespace {

constexpr std::int64_t kDay = 24 * 60 * 60;
// Falls at 22:13:20 UTC, late enough that a zone nine hours ahead already has the next date; the
// date test relies on this.
constexpr std::int64_t kStart = 1'700'000'000;

// Services are locals of the tests, so they are destroyed before the queue, the directory and the
// clock value they use.
class LocalGameServicesTest : public ::testing::Test {
 protected:
  LocalGameServices::Settings Settings(bool failSignIn = false) {
    LocalGameServices::Settings settings;
    // The order of both lists matters: tests find rows by index, so Surface has to stay at 2 and
    // NeverHealed at 1.
    settings.leaderboards = {{"Simulation", "Simulation"}, {"Facility", "Facility"}, {"Surface", "Surface"}};
    settings.achievements = {{"MasterSimulation", "Simulation mastered"}, {"NeverHealed", "Never healed"}};
    settings.failSignIn = failSignIn;
    // Captures the fixture, not the time, so raising now after Open changes what an open service
    // sees.
    settings.clock = [this] { return now; };
    return settings;
  }
  std::unique_ptr<LocalGameServices> Open(bool failSignIn = false) {
    return LocalGameServices::Open(dir.path(), Settings(failSignIn), frames.queue);
  }
  // Submits and runs frames until the completion has run.
  std::pair<bool, ServiceError> Submit(LocalGameServices& services, std::string_view board, std::int64_t score) {
    // Stays empty if the callback has not run after the single frame stepped below, which fails
    // the check instead of passing for a refusal.
    std::optional<std::pair<bool, ServiceError>> result;
    services.SubmitScore(board, score, [&](bool ok, ServiceError e) { result = {ok, e}; });
    frames.Next();
    EXPECT_TRUE(result.has_value());
    return result.value_or(std::pair{false, ServiceError::None});
  }
  ScorePage Load(LocalGameServices& services, ScorePageRequest request) {
    std::optional<ScorePage> page;
    // Copies the page, because the helper returns it after the callback has ended.
    services.LoadScores(request, [&](const ScorePage& p) { page = p; });
    frames.Next();
    EXPECT_TRUE(page.has_value());
    return page.value_or(ScorePage{});
  }

  testing::TempDir dir;
  testing::Frames frames;
  std::int64_t now = kStart;
};

TEST_F(LocalGameServicesTest, no_request_completes_in_the_frame_it_was_made) {
  auto services = Open();
  int done = 0;
  services->SignIn([&](bool) { ++done; });
  services->SubmitScore("Simulation", 4, [&](bool, ServiceError) { ++done; });
  // A refused submission has to wait for a later frame just like an accepted one.
  services->SubmitScore("Nowhere", 4, [&](bool, ServiceError) { ++done; });
  services->LoadScores({"Simulation"}, [&](const ScorePage&) { ++done; });
  services->SetScreenPresenter([&](LocalGameServices::Screen) { ++done; });
  services->ShowLeaderboards();
  frames.queue.Pump();  // the frame's pump point may come after the requests
  EXPECT_EQ(done, 0);
  frames.Next();
  // Five: the sign-in, the two submissions, the page and the presenter's screen.
  EXPECT_EQ(done, 5);
}

TEST_F(LocalGameServicesTest, the_local_player_is_signed_in_and_scores_are_recorded) {
  auto services = Open();
  // True before SignIn is ever called, since failSignIn is off.
  EXPECT_TRUE(services->IsSignedIn());
  std::optional<bool> signedIn;
  services->SignIn([&](bool ok) { signedIn = ok; });
  frames.Next();
  EXPECT_EQ(signedIn, true);
  EXPECT_EQ(Submit(*services, "Simulation", 9), std::pair(true, ServiceError::None));
  EXPECT_EQ(Submit(*services, "Elsewhere", 9), std::pair(false, ServiceError::UnknownLeaderboard));
}

TEST_F(LocalGameServicesTest, with_sign_in_failing_nothing_is_submitted_until_it_works) {
  auto services = Open(/*failSignIn=*/true);
  LogCapture log;
  EXPECT_FALSE(services->IsSignedIn());
  std::optional<bool> signedIn;
  services->SignIn([&](bool ok) { signedIn = ok; });
  frames.Next();
  EXPECT_EQ(signedIn, false);
  EXPECT_FALSE(services->IsSignedIn());
  EXPECT_EQ(Submit(*services, "Simulation", 12), std::pair(false, ServiceError::NotSignedIn));
  EXPECT_FALSE(Load(*services, {"Simulation"}).valid);
  services->UnlockAchievement("MasterSimulation");
  // One matching line in all for the refused sign-in, submission, load and unlock.
  // UnlockAchievement takes no callback here, so the log is where its refusal can be seen.
  EXPECT_EQ(log.Count("not signed in"), 1);

  std::vector<LocalGameServices::LeaderboardRow> boards;
  std::vector<LocalGameServices::AchievementRow> achievements;
  services->LeaderboardRows(boards);
  services->AchievementRows(achievements);
  // The rows are listed while signed out too, and show that the refused score and unlock left no
  // record.
  EXPECT_FALSE(boards[0].played);
  EXPECT_FALSE(achievements[0].unlocked);

  services->SetFailSignIn(false);
  // The same service, without being reopened, accepts after this sign-in the score it refused
  // above.
  services->SignIn([&](bool ok) { signedIn = ok; });
  frames.Next();
  EXPECT_EQ(signedIn, true);
  EXPECT_EQ(Submit(*services, "Simulation", 12), std::pair(true, ServiceError::None));

  services->SetFailSignIn(true);  // signs out at once
  EXPECT_FALSE(services->IsSignedIn());
}

TEST_F(LocalGameServicesTest, the_score_page_holds_the_players_best_with_rank_one) {
  auto services = Open();
  // The history is 7 at the start, 12 ten seconds later, then 12 and 5 three days after that.
  Submit(*services, "Simulation", 7);
  now += 10;
  Submit(*services, "Simulation", 12);
  std::int64_t bestAt = now;
  now += 3 * kDay;
  Submit(*services, "Simulation", 12);  // equalling the best keeps its first date
  Submit(*services, "Simulation", 5);

  ScorePage page = Load(*services, {"Simulation"});
  ASSERT_TRUE(page.valid);
  ASSERT_EQ(page.entries.size(), 1u);
  EXPECT_EQ(page.entries[0].value, 12);
  EXPECT_EQ(page.entries[0].rank, 1);
  EXPECT_EQ(page.entries[0].achievedAt, bestAt);

  // Asks for up to ten friends' scores from the top and still gets the single local player.
  ScorePageRequest top{"Simulation", ScoreStart::Top, 10, ScoreCollection::Friends};
  EXPECT_EQ(Load(*services, top).entries.size(), 1u);

  // Within the last day only the later scores count.
  ScorePageRequest daily{"Simulation"};
  daily.span = ScoreSpan::Daily;
  page = Load(*services, daily);
  ASSERT_TRUE(page.valid);
  EXPECT_EQ(page.entries[0].value, 12);
  // The first 12 is three days old and outside the daily span, so the equal score made today gives
  // the date instead of bestAt.
  EXPECT_EQ(page.entries[0].achievedAt, now);

  EXPECT_FALSE(Load(*services, {"Facility"}).valid);  // never played
  EXPECT_FALSE(Load(*services, {"Nowhere"}).valid);   // not a leaderboard
}

TEST_F(LocalGameServicesTest, screens_list_every_world_and_achievement_with_dates_after_reopening) {
  {
    // The inner scope destroys this service before the same store is opened again below.
    auto services = Open();
    Submit(*services, "Surface", 3);
    now += kDay;
    Submit(*services, "Surface", 9);
    services->UnlockAchievement("NeverHealed");
    now += kDay;
    services->UnlockAchievement("NeverHealed");  // again: the first date stays
    LogCapture log;
    services->UnlockAchievement("NoSuchThing");
    EXPECT_EQ(log.Count("unknown achievement \"NoSuchThing\""), 1);
  }
  auto services = Open();
  EXPECT_EQ(services->origin(), StoreOrigin::Existing);
  std::vector<LocalGameServices::LeaderboardRow> boards;
  services->LeaderboardRows(boards);
  ASSERT_EQ(boards.size(), 3u);
  EXPECT_EQ(boards[0].id, "Simulation");
  EXPECT_FALSE(boards[0].played);
  EXPECT_EQ(boards[0].submissions, 0);
  EXPECT_EQ(boards[2].id, "Surface");
  EXPECT_TRUE(boards[2].played);
  EXPECT_EQ(boards[2].best, 9);
  EXPECT_EQ(boards[2].achievedAt, kStart + kDay);
  // Both the 3 and the 9 are counted, though only the 9 is kept as the best.
  EXPECT_EQ(boards[2].submissions, 2);

  std::vector<LocalGameServices::AchievementRow> achievements;
  services->AchievementRows(achievements);
  ASSERT_EQ(achievements.size(), 2u);
  EXPECT_FALSE(achievements[0].unlocked);
  EXPECT_EQ(achievements[0].title, "Simulation mastered");
  EXPECT_TRUE(achievements[1].unlocked);
  EXPECT_EQ(achievements[1].unlockedAt, kStart + kDay);
}

TEST_F(LocalGameServicesTest, screens_open_through_the_presenter_in_a_later_frame) {
  auto services = Open();
  std::vector<LocalGameServices::Screen> shown;
  services->SetScreenPresenter([&](LocalGameServices::Screen s) { shown.push_back(s); });
  services->ShowAchievements();
  services->ShowLeaderboards();
  EXPECT_TRUE(shown.empty());
  frames.Next();
  // The screens arrive in the order they were asked for.
  EXPECT_EQ(shown, (std::vector{LocalGameServices::Screen::Achievements, LocalGameServices::Screen::Leaderboards}));

  services->SetScreenPresenter(nullptr);
  LogCapture log;
  // Without a presenter the request still ends in a later frame, as one log line.
  services->ShowLeaderboards();
  frames.Next();
  EXPECT_EQ(log.Count("no screen presenter"), 1);
}

TEST_F(LocalGameServicesTest, completions_of_a_destroyed_service_never_run) {
  bool ran = false;
  {
    // Destroyed at the end of this scope with its submission still waiting for a frame.
    auto services = Open();
    services->SubmitScore("Simulation", 3, [&](bool, ServiceError) { ran = true; });
  }
  frames.Next();
  EXPECT_FALSE(ran);
  // The entry has left the shared queue too, so it is not carried on from frame to frame.
  EXPECT_EQ(frames.queue.pending(), 0u);
}

TEST_F(LocalGameServicesTest, a_bad_store_file_is_moved_aside_and_the_records_start_empty) {
  // Plain text under the store's file name, which cannot be opened as a SQLite database.
  testing::WriteFileBytes(dir.path() / "services.sqlite", "scores: 12, 9, 4");
  // Set up before Open, because the line is logged while the store is being opened.
  LogCapture log;
  auto services = Open();
  EXPECT_EQ(services->origin(), StoreOrigin::Replaced);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.Count("game services store: "), 1);
  EXPECT_EQ(Submit(*services, "Simulation", 4), std::pair(true, ServiceError::None));
}

TEST(DateTextTest, dates_read_as_year_month_day_in_local_time) {
  const char* saved = std::getenv("TZ");
  // Copied because setenv may change the storage that getenv returned; from here on saved only
  // tells whether TZ was set.
  std::string previous = saved ? saved : "";
  setenv("TZ", "UTC", 1);
  // Makes the C library take up the new TZ, which not every local time function does by itself;
  // each change below needs it again.
  tzset();
  EXPECT_EQ(LocalDateText(kStart), "2023-11-14");
  EXPECT_EQ(LocalDateText(0), "1970-01-01");
  setenv("TZ", "JST-9", 1);  // UTC+9 (a POSIX rule, no zone files): 22:13 UTC is the next day there
  tzset();
  EXPECT_EQ(LocalDateText(kStart), "2023-11-15");
  // A TZ that was not set is removed again, as an empty value is not the same as none.
  if (saved) {
    setenv("TZ", previous.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
}  // namespace engine
