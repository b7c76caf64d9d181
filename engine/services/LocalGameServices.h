#pragma once
// The default game-services client: one local player, scores and achievements kept in
// "<data dir>/services.sqlite". The player is signed in from the start and sign-in succeeds,
// unless the failSignIn setting is on (for testing the failure paths). The leaderboards and
// achievements are those of the catalog the game gives; the screens list all of them, so a
// world never played shows as such. Leaderboard "players" are this one player, so a score
// page holds at most one entry, of rank 1. Requests are recorded when made (a committed
// write); their completions run through the CompletionQueue in a later frame.
#include "engine/prefs/SqliteDatabase.h"
#include "engine/prefs/StoreFile.h"
#include "engine/services/CompletionQueue.h"
#include "engine/services/GameServices.h"

#include <filesystem>
#include <memory>

namespace engine {

class LocalGameServices final : public GameServices {
 public:
  static constexpr std::string_view kFileName = "services.sqlite";

  // A leaderboard or achievement of the game.
  struct CatalogEntry {
    std::string id;     // identifier used in requests (the game's enum name)
    std::string title;  // shown on the screens
  };
  struct Settings {
    std::vector<CatalogEntry> leaderboards;  // in screen order
    std::vector<CatalogEntry> achievements;  // in screen order
    bool failSignIn = false;                 // sign-in fails and the player is signed out
    std::function<std::int64_t()> clock;     // UTC seconds for stamps; system clock when empty
  };

  enum class Screen { Leaderboards, Achievements };
  // Shows a service screen; the menu layer that draws them installs one.
  using ScreenPresenter = std::function<void(Screen screen)>;

  // One world's line on the leaderboards screen.
  struct LeaderboardRow {
    std::string id;
    std::string title;
    bool played = false;          // a score was submitted
    std::int64_t best = 0;        // best score (0 when not played)
    std::int64_t achievedAt = 0;  // when the best was first reached, UTC seconds
    int submissions = 0;          // scores submitted to this leaderboard
  };
  // One line of the achievements screen.
  struct AchievementRow {
    std::string id;
    std::string title;
    bool unlocked = false;
    std::int64_t unlockedAt = 0;  // first unlock, UTC seconds (0 when locked)
  };

  // Opens "<dataDir>/services.sqlite", creating folder and file when missing. Never fails: a
  // bad file is moved aside with one log line (see StoreFile.h); without a usable file the
  // records live in memory for this run. `queue` must outlive the service.
  static std::unique_ptr<LocalGameServices> Open(const std::filesystem::path& dataDir, Settings settings,
                                                 CompletionQueue& queue);
  static std::unique_ptr<LocalGameServices> OpenInMemory(Settings settings, CompletionQueue& queue);
  ~LocalGameServices() override;

  void SignIn(SignInCompletion completion) override;
  bool IsSignedIn() const override { return signedIn_; }
  // Completion: (true, None) once recorded; (false, NotSignedIn / UnknownLeaderboard /
  // StorageFailed) otherwise, with nothing recorded.
  void SubmitScore(std::string_view leaderboard, std::int64_t score, SubmitCompletion completion) override;
  // Records the first unlock with its date. Signed out or unknown: one log line, nothing kept.
  void UnlockAchievement(std::string_view achievement) override;
  // The page is valid when the player is signed in, the leaderboard is known and the player
  // has a score in the span; it then holds the player's best, rank 1.
  void LoadScores(const ScorePageRequest& request, PageCompletion completion) override;
  // Calls the presenter in a later frame; without one, logs one line.
  void ShowLeaderboards() override;
  void ShowAchievements() override;

  // Turns the sign-in failure on (also signs the player out) or off (the next sign-in works).
  void SetFailSignIn(bool fail);
  void SetScreenPresenter(ScreenPresenter presenter) { presenter_ = std::move(presenter); }

  // The screens' contents, one row per catalog entry in catalog order, into caller buffers.
  void LeaderboardRows(std::vector<LeaderboardRow>& out) const;
  void AchievementRows(std::vector<AchievementRow>& out) const;

  bool persistent() const { return origin_ != StoreOrigin::InMemory; }
  StoreOrigin origin() const { return origin_; }

 private:
  LocalGameServices(SqliteDatabase db, StoreOrigin origin, Settings settings, CompletionQueue& queue);
  bool PrepareStatements();
  std::int64_t Now() const;
  bool KnownLeaderboard(std::string_view id) const;
  bool KnownAchievement(std::string_view id) const;
  // The player's best on a board since `since` (UTC seconds); false when none.
  bool Best(std::string_view leaderboard, std::int64_t since, ScoreEntry& out) const;
  void Present(Screen screen, std::string_view name);

  SqliteDatabase db_;
  StoreOrigin origin_;
  Settings settings_;
  CompletionQueue& queue_;
  ScreenPresenter presenter_;
  bool signedIn_;
  SqliteStatement insertScore_;
  mutable SqliteStatement best_;
  mutable SqliteStatement count_;
  SqliteStatement insertAchievement_;
  mutable SqliteStatement achievement_;
};

}  // namespace engine
