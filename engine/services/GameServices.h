#pragma once
// The game-services client the game talks to: sign-in, score and achievement submission, the
// player-centred score page and the service's own leaderboard and achievement screens.
// Leaderboards and achievements are named by plain string identifiers (the game's enum names).
// Every completion runs on the main thread in a later frame than its request (through the
// CompletionQueue the service was given), never inside the request call. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ServiceError : int {
  None = 0,
  NotSignedIn = 1,         // the request needs a signed-in player
  SignInFailed = 2,        // sign-in was refused
  UnknownLeaderboard = 3,  // the identifier names no leaderboard of the game
  UnknownAchievement = 4,  // the identifier names no achievement of the game
  StorageFailed = 5,       // the service could not record the request
};
std::string_view ToString(ServiceError error);

// One row of a score page.
struct ScoreEntry {
  std::int64_t value = 0;       // the score (a round number)
  int rank = 0;                 // position on the leaderboard, 1 being the best
  std::int64_t achievedAt = 0;  // when the score was submitted, UTC seconds since the epoch
};

struct ScorePage {
  bool valid = false;               // the request succeeded and found the player's score
  std::vector<ScoreEntry> entries;  // at most the requested rows, best first
};

enum class ScoreStart { Top, Player };            // page from the best score or around the player
enum class ScoreCollection { Public, Friends };   // everyone, or the player's friends
enum class ScoreSpan { Daily, Weekly, AllTime };  // scores of the last day, week, or ever

struct ScorePageRequest {
  std::string leaderboard;
  ScoreStart start = ScoreStart::Player;
  int rows = 1;  // [Limit: 1..25]; clamped
  ScoreCollection collection = ScoreCollection::Public;
  ScoreSpan span = ScoreSpan::AllTime;
};

class GameServices {
 public:
  using SignInCompletion = std::function<void(bool success)>;
  using SubmitCompletion = std::function<void(bool success, ServiceError error)>;
  using PageCompletion = std::function<void(const ScorePage& page)>;

  virtual ~GameServices() = default;

  // Signs the player in; the completion gets whether the player is signed in afterwards.
  virtual void SignIn(SignInCompletion completion) = 0;
  virtual bool IsSignedIn() const = 0;
  // Submits `score` to a leaderboard; a leaderboard keeps each player's best.
  virtual void SubmitScore(std::string_view leaderboard, std::int64_t score, SubmitCompletion completion) = 0;
  // Unlocks an achievement; unlocking it again changes nothing. No completion.
  virtual void UnlockAchievement(std::string_view achievement) = 0;
  // Loads one page of a leaderboard's scores.
  virtual void LoadScores(const ScorePageRequest& request, PageCompletion completion) = 0;
  // Opens the service's leaderboards screen / achievements screen (in a later frame).
  virtual void ShowLeaderboards() = 0;
  virtual void ShowAchievements() = 0;
};

}  // namespace engine
