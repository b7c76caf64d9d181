/*
 * Carries a run from round to round through events and delayed calls. BeginGame connects to level
 * loads and level clears, then calls ChooseLevel; the loaded scene leads to ConfigureLevel, the
 * round-start screen's play event to OnLevelBegin, and a clear to OnLevelClear, whose screen leads
 * through ContinueToNext back to ChooseLevel. OnUpdate watches for the player going inactive and
 * takes the other way out, through GameOver and LoadMenu to KillSessionManager. The flags gameOver
 * and levelComplete keep the two ways from both being taken for one level.
 */
#include "game/session/SessionManager.h"

#include <algorithm>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/services/ServiceHub.h"
#include "game/common/GamePrefs.h"
#include "game/session/ContinueMenu.h"
#include "game/session/LoadingScreen.h"
#include "game/session/RoundStartSequence.h"
#include "game/session/SessionLinks.h"

namespace {

constexpr int kMaxRedraws = 100;
// Seconds from the player's death to the post-game scene; the loading overlay goes up
// LoadingScreen::kLeadSeconds before, so the scene changes behind it.
constexpr float kDeathToMenu = 3.0f;
// Seconds the session stays after the post-game scene starts loading: its statics and
// managers are read while that scene starts.
constexpr float kPostGameHandover = 4.0f;
// Seconds from continue to the next level's load, while the music returns to normal.
constexpr float kContinueToLevel = 1.5f;

// An unset template spawns nothing, so a screen that is not assigned is simply skipped.
engine::GameObject* Spawn(engine::World& world, const engine::Ref<engine::GameObject>& templateObject) {
  return templateObject ? world.Spawn(*templateObject) : nullptr;
}

}  // namespace

void SessionManager::BeginGame() {
  currentRound = 1;
  goodSession = false;
  std::vector<SessionManager*> sessions;
  world().FindAll(sessions);
  // Two live sessions would both react to the same load and clear events, so the others are
  // destroyed before this one becomes the instance.
  for (SessionManager* other : sessions)
    if (other != this) world().Destroy(&other->gameObject());
  world().MarkPersistent(gameObject());
  SessionInstance = this;
  // The connected check keeps a repeated BeginGame from adding a second listener, which would
  // handle each load twice.
  if (engine::SceneManager* scenes = engine::SceneManager::Current(); scenes && !levelLoaded_.connected())
    levelLoaded_ = scenes->levelLoaded.Connect(
        [this](const engine::Scene& scene, engine::LoadSceneMode mode) { OnLevelLoad(scene, mode); });
  currentMaxRoundsOfType = numEasyRounds;
  currentDifficulty = Difficulty::Easy;
  currentDifficultyMultiplier = 1.0f;
  if (!levelClear_.connected()) levelClear_ = SessionLinks::Current().ListenLevelClear([this] { OnLevelClear(); });
  ChooseLevel();
}

const std::vector<std::string>& SessionManager::CurrentPool() const {
  switch (currentDifficulty) {
    case Difficulty::Easy: return easyMapPool;
    case Difficulty::Medium: return mediumMapPool;
    default: return hardMapPool;
  }
}

void SessionManager::ChooseLevel() {
  const std::vector<std::string>& pool = CurrentPool();
  if (pool.empty()) {
    // Content fault (the validator reports it); stay on the current scene rather than crash.
    engine::Log("The level pool of " + worldName + " is empty");
    return;
  }
  engine::Random& random = engine::GlobalRandom();
  const int count = static_cast<int>(pool.size());
  std::string level = pool[static_cast<std::size_t>(random.Range(0, count))];
  // The cap ends the loop for a pool that holds just the last level, where no draw can differ.
  // That level is then loaded again, which the overlay is told about below.
  for (int redraw = 0; redraw < kMaxRedraws && level == lastLevel; ++redraw)
    level = pool[static_cast<std::size_t>(random.Range(0, count))];
  lastLevel = level;
  LoadingScreen* overlay = LoadingScreen::SpawnLoadingScreen();
  engine::SceneManager* scenes = engine::SceneManager::Current();
  // A pool of one reloads the level being played: the overlay must still go once it has loaded.
  if (overlay && scenes && scenes->activeScene() && scenes->activeScene()->name() == level)
    overlay->CoverReloadOfOwnScene();
  if (scenes) scenes->LoadSceneAsync(level, engine::LoadSceneMode::Single);
}

void SessionManager::OnLevelLoad(const engine::Scene& scene, engine::LoadSceneMode) {
  levelComplete = false;
  // Scenes listed as non-combat get the music but no best-round save, player lookup or round-start
  // screen.
  if (std::find(nonCombatScenes.begin(), nonCombatScenes.end(), scene.buildIndex()) == nonCombatScenes.end())
    ConfigureLevel();
  SessionLinks::Current().PlayMusic();
}

void SessionManager::ConfigureLevel() {
  engine::PrefStore& prefs = GamePrefs();
  // Saved when a level is configured, so it records the round reached rather than cleared:
  // entering round 5 with 4 stored writes 5.
  if (!prefs.HasKey(worldName) || prefs.GetInt(worldName) < currentRound) prefs.SetInt(worldName, currentRound);
  SessionLinks::Current().ChooseConfiguration(world(), currentDifficulty);
  player = world().FindWithTag("Player");
  if (engine::GameObject* found = player.get()) world().SendMessage(*found, "SetFreezeInput", true, true);
  Spawn(world(), roundStartUI);
  SessionLinks::Current().FadeHighpass();
  // The play event is static and shared by all round-start screens, so the session connects for
  // each level and lets go in OnLevelBegin.
  if (!play_.connected()) play_ = RoundStartSequence::OnPlay.Connect([this] { OnLevelBegin(); });
}

void SessionManager::OnLevelBegin() {
  SessionLinks::Current().FadeToNormal();
  play_.Disconnect();
  SessionLinks::Current().PlayMap(world());
  // A player that was not found at configuration is looked up once more, or its input would never
  // be released here.
  if (!player) player = world().FindWithTag("Player");
  if (engine::GameObject* found = player.get()) world().SendMessage(*found, "SetFreezeInput", false, true);
}

void SessionManager::OnUpdate() {
  engine::GameObject* current = player.get();
  // Death shows as the player's object going inactive. A missing player does not count, so the gap
  // between two scenes cannot end the run, and neither can a player deactivated after a clear.
  if (!current || current->activeInHierarchy() || levelComplete || gameOver) return;
  gameOver = true;
  GameOver();
  Invoke("LoadMenu", kDeathToMenu);
  Invoke("spawnLoadScreen", kDeathToMenu - LoadingScreen::kLeadSeconds);
}

void SessionManager::GameOver() {
  Spawn(world(), gameOverObject);
  SessionLinks::Current().Fadeout();
  const std::string submittedKey = worldName + "HI";
  // Round 9 is past 2, 5 and 8 but not 11, which gives 1 + 3 = 4 stars: enough for a good session,
  // but one short of the achievement.
  const int stars = CalculateNumberOfStars(currentRound);
  goodSession = stars >= kGoodSessionStars;
  engine::ServiceHub* services = engine::ServiceHub::Current();
  if (stars == kMostStars && services) services->games().UnlockAchievement(AchievementId(achievement));
  const int submitted = GamePrefs().GetInt(submittedKey, 0);
  if (submitted < currentRound) {
    if (!services) return;
    // The reply may come after KillSessionManager has removed the session, so the callback holds a
    // Ref and checks it instead of capturing this.
    engine::Ref<SessionManager> self(this);
    services->games().SubmitScore(LeaderboardId(leaderboard), currentRound,
                                  [self](bool success, engine::ServiceError error) {
                                    if (SessionManager* session = self.get())
                                      session->OnLeaderboardSubmitted(success, static_cast<int>(error));
                                  });
  } else {
    OnLeaderboardSubmitted(services && services->games().IsSignedIn(), 0);
  }
}

void SessionManager::OnLeaderboardSubmitted(bool success, int) {
  // A failed submission leaves the stored round alone and runs no rank step.
  if (!success) return;
  GamePrefs().SetInt(worldName + "HI", currentRound);
  SessionLinks::Current().CalculatePostGameRank(androidLeaderboardID);
}

void SessionManager::LoadMenu() {
  if (engine::SceneManager* scenes = engine::SceneManager::Current())
    scenes->LoadSceneAsync(windDownScene, engine::LoadSceneMode::Single);
  Invoke("KillSessionManager", kPostGameHandover);
}

void SessionManager::spawnLoadScreen() { LoadingScreen::SpawnLoadingScreen(); }

void SessionManager::KillSessionManager() { world().Destroy(&gameObject()); }

void SessionManager::OnLevelClear() {
  // A clear that arrives after the death is ignored, since the way to the post-game scene is
  // already scheduled.
  if (gameOver) return;
  levelComplete = true;
  SessionLinks::Current().FadeLowpass();
  FreezePlayerInput();
  // With a limit of 3, the third clear brings the count to 3 and moves the tier on, so the fourth
  // round is the first of the next tier. A limit of -1 skips the counting.
  if (currentMaxRoundsOfType != -1) {
    ++currentRoundsOfType;
    if (currentRoundsOfType >= currentMaxRoundsOfType) AdvanceDifficulty();
  }
  Spawn(world(), roundEndUI);
  if (!continue_.connected()) continue_ = ContinueMenu::Continue.Connect([this] { ContinueToNext(); });
  SessionLinks::Current().ResetPowerups();
}

void SessionManager::FreezePlayerInput() {
  if (engine::GameObject* found = player.get()) world().BroadcastMessage(*found, "SetFreezeInput", true, true);
}

void SessionManager::AdvanceDifficulty() {
  currentRoundsOfType = 0;
  // ContinueToNext adds its step after this, so with the default 0.3 the first round of a new tier
  // runs at 1.3.
  currentDifficultyMultiplier = 1.0f;
  if (currentDifficulty != kLastDifficulty)
    currentDifficulty = static_cast<Difficulty>(static_cast<int>(currentDifficulty) + 1);
  // The limit is that of the tier just entered, so the step above must come first.
  switch (currentDifficulty) {
    case Difficulty::Medium: currentMaxRoundsOfType = numMediumRounds; break;
    case Difficulty::Hard: currentMaxRoundsOfType = numHardRounds; break;
    case Difficulty::Elite: currentMaxRoundsOfType = -1; break;
    case Difficulty::Easy: currentMaxRoundsOfType = numEasyRounds; break;
  }
}

void SessionManager::ContinueToNext() {
  SessionLinks::Current().ResetCash();
  // Dropped at the first continue, so a second raise of the event cannot add another round.
  continue_.Disconnect();
  currentDifficultyMultiplier += difficultyStep;
  // The number must rise before the delayed ChooseLevel loads the level, since ConfigureLevel
  // saves it and the round caption shows it.
  ++currentRound;
  SessionLinks::Current().FadeToNormal();
  Invoke("ChooseLevel", kContinueToLevel);
}

// The connected callbacks capture this as a raw pointer, while the events they listen to can
// outlive the session, so none may stay connected once it is destroyed.
void SessionManager::StopListening() {
  levelClear_.Disconnect();
  play_.Disconnect();
  continue_.Disconnect();
  levelLoaded_.Disconnect();
}

void SessionManager::OnDestroyed() { StopListening(); }

void SessionManager::Register(engine::TypeRegistry& registry) {
  // The strings passed to Invoke match method names listed here, so renaming one means changing
  // both places.
  registry.Component<SessionManager>("SessionManager")
      .Field("worldName", &SessionManager::worldName)
      .Field("difficultyStep", &SessionManager::difficultyStep)
      .Field("roundStartUI", &SessionManager::roundStartUI)
      .Field("roundEndUI", &SessionManager::roundEndUI)
      .Field("gameOverObject", &SessionManager::gameOverObject)
      .Field("nonCombatScenes", &SessionManager::nonCombatScenes)
      .Field("easyMapPool", &SessionManager::easyMapPool)
      .Field("mediumMapPool", &SessionManager::mediumMapPool)
      .Field("hardMapPool", &SessionManager::hardMapPool)
      .Field("numEasyRounds", &SessionManager::numEasyRounds)
      .Field("numMediumRounds", &SessionManager::numMediumRounds)
      .Field("numHardRounds", &SessionManager::numHardRounds)
      .Field("leaderboard", &SessionManager::leaderboard)
      .Field("androidLeaderboardID", &SessionManager::androidLeaderboardID)
      .Field("standardRank", &SessionManager::standardRank)
      .Field("bronzeRank", &SessionManager::bronzeRank)
      .Field("silverRank", &SessionManager::silverRank)
      .Field("goldRank", &SessionManager::goldRank)
      .Field("achievement", &SessionManager::achievement)
      .Method("BeginGame", &SessionManager::BeginGame)
      .Method("ChooseLevel", &SessionManager::ChooseLevel)
      .Method("LoadMenu", &SessionManager::LoadMenu)
      .Method("spawnLoadScreen", &SessionManager::spawnLoadScreen)
      .Method("KillSessionManager", &SessionManager::KillSessionManager);
}
