/*
 * Keeps one player's scores and achievements in an SQLite store and answers requests from it.
 * Submissions and unlocks are checked and written during the call, and only a submission's result
 * goes through the queue; score pages are instead read when their completion runs. Best serves
 * both the score pages and the leaderboard rows, so the two agree on which score counts. Prepared
 * statements are shared by all calls, so each read must reset its statement before the next one
 * binds it. If the file cannot be used, the same code runs on an in-memory database.
 */
#include "engine/services/LocalGameServices.h"

#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>

namespace engine {
namespace fs = std::filesystem;

namespace {

// The index has the order Best asks for, so the first entry of a board that lies in the span is
// the answer. The last query returns no rows but names every column of both tables, so it cannot
// be prepared on a database that lacks one of them.
constexpr StoreSchema kSchema{
    "game services store",
    0x53465331,  // "SFS1"
    1,
    "CREATE TABLE scores (\n"
    "  id INTEGER PRIMARY KEY,\n"
    "  leaderboard TEXT NOT NULL,\n"
    "  value INTEGER NOT NULL,\n"
    "  submitted_at INTEGER NOT NULL\n"
    ");\n"
    "CREATE INDEX scores_by_leaderboard ON scores (leaderboard, value DESC, submitted_at);\n"
    "CREATE TABLE achievements (\n"
    "  id TEXT PRIMARY KEY NOT NULL,\n"
    "  unlocked_at INTEGER NOT NULL\n"
    ") WITHOUT ROWID;",
    "SELECT s.id, s.leaderboard, s.value, s.submitted_at, a.id, a.unlocked_at "
    "FROM scores s, achievements a LIMIT 0",
};

constexpr std::int64_t kDay = 24 * 60 * 60;

}  // namespace

std::unique_ptr<LocalGameServices> LocalGameServices::Open(const fs::path& dataDir, Settings settings,
                                                           CompletionQueue& queue) {
  std::string reason;
  if (!EnsureDataDirectory(dataDir, reason)) {
    LogError(
        fmt::format("game services store: cannot use {} ({}); records are kept in memory "
                    "for this run only",
                    (dataDir / kFileName).string(), reason));
    return OpenInMemory(std::move(settings), queue);
  }
  OpenedStore opened = OpenStoreFile(dataDir / kFileName, kSchema);
  std::unique_ptr<LocalGameServices> services(
      new LocalGameServices(std::move(opened.db), opened.origin, std::move(settings), queue));
  // The settings now live in the service just built, so they are moved back out of it for the
  // in-memory one.
  if (!services->PrepareStatements()) return OpenInMemory(std::move(services->settings_), queue);
  return services;
}

std::unique_ptr<LocalGameServices> LocalGameServices::OpenInMemory(Settings settings, CompletionQueue& queue) {
  std::unique_ptr<LocalGameServices> services(
      new LocalGameServices(OpenStoreInMemory(kSchema), StoreOrigin::InMemory, std::move(settings), queue));
  services->PrepareStatements();
  return services;
}

// signedIn_ reads the member settings_, not the parameter, which has been moved from by then. This
// relies on settings_ being declared before signedIn_.
LocalGameServices::LocalGameServices(SqliteDatabase db, StoreOrigin origin, Settings settings, CompletionQueue& queue)
    : db_(std::move(db)),
      origin_(origin),
      settings_(std::move(settings)),
      queue_(queue),
      signedIn_(!settings_.failSignIn) {}

LocalGameServices::~LocalGameServices() {
  // Pending completions capture this, so they are dropped first. The statements are then emptied
  // while db_ still exists, because SQLite statements belong to their connection.
  queue_.CancelOwner(this);
  insertScore_ = {};
  best_ = {};
  count_ = {};
  insertAchievement_ = {};
  achievement_ = {};
}

bool LocalGameServices::PrepareStatements() {
  insertScore_ = db_.Prepare("INSERT INTO scores (leaderboard, value, submitted_at) VALUES (?1, ?2, ?3)");
  // Equal scores go to the earliest: with 12 at time 100, 12 at time 200 and 9 at time 300, the
  // row is 12 at time 100.
  best_ = db_.Prepare(
      "SELECT value, submitted_at FROM scores WHERE leaderboard = ?1 AND submitted_at >= ?2 "
      "ORDER BY value DESC, submitted_at ASC LIMIT 1");
  count_ = db_.Prepare("SELECT count(*) FROM scores WHERE leaderboard = ?1");
  // A repeated unlock hits the primary key and is dropped without an error, so the first date
  // stays.
  insertAchievement_ =
      db_.Prepare("INSERT INTO achievements (id, unlocked_at) VALUES (?1, ?2) ON CONFLICT (id) DO NOTHING");
  achievement_ = db_.Prepare("SELECT unlocked_at FROM achievements WHERE id = ?1");
  bool ok =
      insertScore_.valid() && best_.valid() && count_.valid() && insertAchievement_.valid() && achievement_.valid();
  if (!ok) {
    LogError(fmt::format("game services store: cannot prepare statements: {}", db_.lastError()));
  }
  return ok;
}

std::int64_t LocalGameServices::Now() const {
  if (settings_.clock) return settings_.clock();
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

bool LocalGameServices::KnownLeaderboard(std::string_view id) const {
  return std::any_of(settings_.leaderboards.begin(), settings_.leaderboards.end(),
                     [id](const CatalogEntry& entry) { return entry.id == id; });
}

bool LocalGameServices::KnownAchievement(std::string_view id) const {
  return std::any_of(settings_.achievements.begin(), settings_.achievements.end(),
                     [id](const CatalogEntry& entry) { return entry.id == id; });
}

void LocalGameServices::SignIn(SignInCompletion completion) {
  queue_.Post(this, [this, completion = std::move(completion)] {
    // The setting is read when the completion runs, so a SetFailSignIn made after the request
    // still decides its outcome.
    signedIn_ = !settings_.failSignIn;
    if (completion) completion(signedIn_);
  });
}

void LocalGameServices::SetFailSignIn(bool fail) {
  settings_.failSignIn = fail;
  // Turning the failure on signs the player out at once; turning it off changes nothing until a
  // later SignIn completes.
  if (fail) signedIn_ = false;
}

void LocalGameServices::SubmitScore(std::string_view leaderboard, std::int64_t score, SubmitCompletion completion) {
  ServiceError error = ServiceError::None;
  // Sign-in is checked before the catalog, so a signed-out player gets NotSignedIn even for an
  // unknown leaderboard.
  if (!signedIn_) {
    error = ServiceError::NotSignedIn;
  } else if (!KnownLeaderboard(leaderboard)) {
    error = ServiceError::UnknownLeaderboard;
  } else {
    insertScore_.BindText(1, leaderboard);
    insertScore_.BindInt64(2, score);
    insertScore_.BindInt64(3, Now());
    if (insertScore_.Run() != SQLITE_OK) {
      LogError(fmt::format("game services: cannot record score {} on \"{}\": {}", score, leaderboard,
                           sqlite3_errmsg(db_.handle())));
      error = ServiceError::StorageFailed;
    }
  }
  // The score is already stored at this point; without a completion the result is simply not
  // reported. The error is fixed now, so signing out before the completion runs does not change
  // it.
  if (!completion) return;
  queue_.Post(this, [error, completion = std::move(completion)] { completion(error == ServiceError::None, error); });
}

void LocalGameServices::UnlockAchievement(std::string_view achievement) {
  if (!signedIn_) {
    Logf("game services: achievement \"{}\" not unlocked: not signed in", achievement);
    return;
  }
  if (!KnownAchievement(achievement)) {
    LogError(fmt::format("game services: unknown achievement \"{}\"", achievement));
    return;
  }
  insertAchievement_.BindText(1, achievement);
  insertAchievement_.BindInt64(2, Now());
  if (insertAchievement_.Run() != SQLITE_OK) {
    LogError(
        fmt::format("game services: cannot record achievement \"{}\": {}", achievement, sqlite3_errmsg(db_.handle())));
  }
}

bool LocalGameServices::Best(std::string_view leaderboard, std::int64_t since, ScoreEntry& out) const {
  // A statement that stopped on a row stays active until it is reset, so the guard covers every
  // return path.
  ScopedReset reset(best_);
  best_.BindText(1, leaderboard);
  best_.BindInt64(2, since);
  int rc = best_.Step();
  if (rc != SQLITE_ROW) {
    // SQLITE_DONE only means that no score matches, so it returns false without a log line. In
    // both cases out is left untouched.
    if (rc != SQLITE_DONE) {
      LogError(
          fmt::format("game services: cannot read scores of \"{}\": {}", leaderboard, sqlite3_errmsg(db_.handle())));
    }
    return false;
  }
  out.value = best_.ColumnInt64(0);
  out.achievedAt = best_.ColumnInt64(1);
  out.rank = 1;
  return true;
}

void LocalGameServices::LoadScores(const ScorePageRequest& request, PageCompletion completion) {
  // Reading has no side effect, so without a completion there is nothing to do.
  if (!completion) return;
  // Answered when the completion runs, from the records as they are then.
  queue_.Post(this, [this, request, completion = std::move(completion)] {
    ScorePage page;
    // Sign-in is tested at delivery too: a player signed out since the request gets an invalid,
    // empty page.
    if (signedIn_ && KnownLeaderboard(request.leaderboard)) {
      std::int64_t since = 0;
      // The spans are rolling windows, not calendar days or weeks. With Now() at 1,000,000, Daily
      // starts at 913,600 and Weekly at 395,200; AllTime keeps 0.
      if (request.span == ScoreSpan::Daily) since = Now() - kDay;
      if (request.span == ScoreSpan::Weekly) since = Now() - 7 * kDay;
      ScoreEntry entry;
      // One local player: the page from the top and the page around the player are the
      // same single row, in either collection, for any row count.
      if (Best(request.leaderboard, since, entry)) {
        page.valid = true;
        page.entries.push_back(entry);
      }
    }
    completion(page);
  });
}

void LocalGameServices::Present(Screen screen, std::string_view name) {
  // The name is captured as a view, which holds because both callers pass string literals; a
  // caller with a temporary string would leave it dangling. The presenter is looked up when the
  // completion runs, so one installed after the request is still used.
  queue_.Post(this, [this, screen, name] {
    if (presenter_) {
      presenter_(screen);
    } else {
      LogError(
          fmt::format("game services: no screen presenter installed; the {} screen is not "
                      "shown",
                      name));
    }
  });
}

void LocalGameServices::ShowLeaderboards() { Present(Screen::Leaderboards, "leaderboards"); }
void LocalGameServices::ShowAchievements() { Present(Screen::Achievements, "achievements"); }

// Reads the store directly, whether or not the player is signed in. Every field is assigned on
// each pass, so a reused buffer keeps nothing from an earlier call.
void LocalGameServices::LeaderboardRows(std::vector<LeaderboardRow>& out) const {
  out.resize(settings_.leaderboards.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const CatalogEntry& board = settings_.leaderboards[i];
    LeaderboardRow& row = out[i];
    row.id = board.id;
    row.title = board.title;
    ScoreEntry best;
    // Scores of 7, 12 and 12 give a best of 12, the date of the first 12, and 3 submissions.
    row.played = Best(board.id, 0, best);
    row.best = row.played ? best.value : 0;
    row.achievedAt = row.played ? best.achievedAt : 0;
    // SQLite refuses new bindings on a statement that was stepped and not reset, so the guard
    // lives inside the loop and ends with each board.
    ScopedReset reset(count_);
    count_.BindText(1, board.id);
    row.submissions = count_.Step() == SQLITE_ROW ? static_cast<int>(count_.ColumnInt64(0)) : 0;
  }
}

void LocalGameServices::AchievementRows(std::vector<AchievementRow>& out) const {
  out.resize(settings_.achievements.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const CatalogEntry& achievement = settings_.achievements[i];
    AchievementRow& row = out[i];
    row.id = achievement.id;
    row.title = achievement.title;
    ScopedReset reset(achievement_);
    achievement_.BindText(1, achievement.id);
    // A row exists only for an unlocked achievement, so finding one is the whole test. A failed
    // read also shows as locked.
    row.unlocked = achievement_.Step() == SQLITE_ROW;
    row.unlockedAt = row.unlocked ? achievement_.ColumnInt64(0) : 0;
  }
}

}  // namespace engine
