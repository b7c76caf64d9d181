#pragma once
// SessionManager: the run session, one run of one world from BeginGame to the post-game scene.
// It lives on a persistent object for the whole run, picks and loads each round's level from the
// tier's pool, configures it, frees the player when the round-start screen says play, shows the
// round-end screen on a level clear and ends the run when the player's object goes inactive.
// Its statics tie the rest of the game to the run and keep their values after it is gone.
#include <array>
#include <string>
#include <vector>

#include "engine/content/SceneOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"
#include "engine/ui/Sprite.h"
#include "game/common/Difficulty.h"
#include "game/common/SceneIndex.h"
#include "game/session/AchievementNames.h"
#include "game/session/LeaderboardNames.h"
#include "game/session/PlayerRanks.h"

namespace engine {
class Scene;
class TypeRegistry;
}  // namespace engine

class SessionManager : public engine::Component {
 public:
  // The running session; a destroyed session reads as none.
  inline static engine::Ref<SessionManager> SessionInstance;
  // Build index of the post-game scene loaded when the run ends.
  static constexpr int windDownScene = SceneIndex::kPostGame;
  // The round being played, from 1.
  inline static int currentRound = 1;
  // Wave-size factor of the current round; 1 when the program starts and at the start of a run.
  inline static float currentDifficultyMultiplier = 1.0f;
  // The last run that ended earned kGoodSessionStars or more, round 9 on (the menu may then ask
  // for a store review).
  inline static bool goodSession = false;
  // The rank badge picture of the run just ended, for the end screen.
  inline static engine::Asset<engine::Sprite> currentRank;

  std::string worldName;                           // preference key of the world's best round (content)
  float difficultyStep = 0.3f;                     // added to the multiplier at every continue
  engine::Ref<engine::GameObject> player;          // the level's object tagged "Player"
  engine::Ref<engine::GameObject> roundStartUI;    // template spawned at each level configuration
  engine::Ref<engine::GameObject> roundEndUI;      // template spawned at each level clear
  engine::Ref<engine::GameObject> gameOverObject;  // template spawned at game over
  std::vector<int> nonCombatScenes;                // build indices that configure no round; holds windDownScene
  std::vector<std::string> easyMapPool;            // arena scene names per pool; Hard and Elite share
  std::vector<std::string> mediumMapPool;
  std::vector<std::string> hardMapPool;
  int numEasyRounds = 0;  // rounds per tier; -1 means no limit
  int numMediumRounds = 0;
  int numHardRounds = 0;
  int currentRoundsOfType = 0;     // rounds cleared in the current tier
  int currentMaxRoundsOfType = 0;  // limit of the current tier; -1 for none
  Difficulty currentDifficulty = Difficulty::Easy;
  bool gameOver = false;       // the run has ended by the player's death
  std::string lastLevel;       // scene name of the last level loaded
  bool levelComplete = false;  // the current level is clear; reset at each load
  LeaderboardNames leaderboard = LeaderboardNames::Simulation;
  std::string androidLeaderboardID;            // handed to the post-game rank step
  engine::Asset<engine::Sprite> standardRank;  // badges for Top100, Top50, Top10, Top3
  engine::Asset<engine::Sprite> bronzeRank;
  engine::Asset<engine::Sprite> silverRank;
  engine::Asset<engine::Sprite> goldRank;
  AchievementNames achievement = AchievementNames::SimulationMastery;  // the world's mastery

  // Starts a run on this session: resets the statics, removes any other session, survives scene
  // loads from now on and loads the first Easy level.
  void BeginGame();
  // Draws the tier pool's next level (avoiding the last one, at most 100 redraws) and loads it
  // behind the loading overlay.
  void ChooseLevel();
  void ConfigureLevel();
  void OnLevelBegin();
  void OnLevelClear();
  // Broadcasts "SetFreezeInput" true to the player and all its descendants.
  void FreezePlayerInput();
  void AdvanceDifficulty();
  void ContinueToNext();
  // Ends the run: game-over object, music fade, achievement and leaderboard submission.
  void GameOver();
  // Loads the post-game scene and removes this session a few seconds later, once that scene has
  // read the run.
  void LoadMenu();
  void spawnLoadScreen();
  void KillSessionManager();
  // Completion of a score submission; the error code is ignored.
  void OnLeaderboardSubmitted(bool success, int errorCode);

  // The running session's player, or null.
  static engine::GameObject* GetPlayer() { return SessionInstance ? SessionInstance->player.get() : nullptr; }
  // The last round of each star count below the most: 1 star up to round 2, 2 for 3-5, 3 for
  // 6-8, 4 for 9-11, 5 from 12.
  static constexpr std::array<int, 4> kLastRoundOfStars = {2, 5, 8, 11};
  static constexpr int kMostStars = static_cast<int>(kLastRoundOfStars.size()) + 1;
  // A run that earns this many stars was a good one (the menu may ask for a store review).
  static constexpr int kGoodSessionStars = 4;
  // Stars for a reached round, 1 to kMostStars.
  static constexpr int CalculateNumberOfStars(int round) {
    int stars = 1;
    for (int last : kLastRoundOfStars)
      if (round > last) ++stars;
    return stars;
  }
  // Standing from a leaderboard position (1 is the best; 0 and below count as the best).
  static PlayerRanks CalculatePlayerRank(int leaderboardPosition) {
    if (leaderboardPosition > 100) return PlayerRanks::None;
    if (leaderboardPosition > 50) return PlayerRanks::Top100;
    if (leaderboardPosition > 10) return PlayerRanks::Top50;
    if (leaderboardPosition > 3) return PlayerRanks::Top10;
    return PlayerRanks::Top3;
  }

  void OnUpdate() override;
  void OnDestroyed() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  void OnLevelLoad(const engine::Scene& scene, engine::LoadSceneMode mode);
  const std::vector<std::string>& CurrentPool() const;
  void StopListening();

  engine::Connection levelLoaded_;  // scene manager's level-loaded, from BeginGame
  engine::Connection levelClear_;   // the spawner's level clear, from BeginGame
  engine::Connection play_;         // the round-start screen's play, while it is up
  engine::Connection continue_;     // the round-end screen's continue, while it is up
};
