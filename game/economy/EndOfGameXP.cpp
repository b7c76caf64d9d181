/*
 * Carries a run's experience from the end of play to the main menu across two scene loads. OnStart
 * takes the totals and makes the object persistent; the post-game scene's load then spawns the
 * star screen and starts the menu load. From there events drive the chain: the star screen's end
 * starts the map bar, its OnDone starts the skin bar, and that bar's OnDone releases the menu.
 * Both bars use the same two connections in turn, so the first bar's are dropped before the
 * second's are made.
 */
#include "game/economy/EndOfGameXP.h"

#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/common/SceneIndex.h"
#include "game/economy/XPManager.h"
#include "game/session/LoadingScreen.h"
#include "game/session/SessionManager.h"

namespace {

// Seconds from the end of the skin bar to the main menu.
constexpr float kSkinBarToMenu = 1.0f;

}  // namespace

void EndOfGameXP::OnStart() {
  // Read before StoreEarnedXP, because afterwards the stored total would already contain this run
  // and the bars would have nothing to fill.
  xpBeforeGame = XPManager::GetStoredXP();
  xpAfterGame = XPManager::AddSaturated(xpBeforeGame, XPManager::GetEarnedXP());
  XPManager::StoreEarnedXP();
  round = SessionManager::currentRound;
  world().MarkPersistent(gameObject());
  if (engine::SceneManager* scenes = engine::SceneManager::Current())
    levelLoaded_ = scenes->levelLoaded.Connect(
        [this](const engine::Scene& scene, engine::LoadSceneMode mode) { OnLevelLoad(scene, mode); });
}

void EndOfGameXP::OnLevelLoad(const engine::Scene& scene, engine::LoadSceneMode) {
  // Other scenes may load first; they are passed over and the listener stays until LoadMenu drops
  // it.
  if (scene.buildIndex() != SessionManager::windDownScene) return;
  // Connected before the star screen is spawned, so its end cannot be raised while nobody listens.
  endFinished_ = AnimatedEnd::OnEndFinished.Connect([this] { PlaySequence(); });
  if (animatedEnding)
    if (AnimatedEnd* stars = world().Spawn(*animatedEnding)) stars->Initiate(round);
  if (LevelupSequence* bar = mapLevel.get()) {
    bar->InitSlider(xpBeforeGame, XPManager::MAP_XP_BOUNDARIES);
    // The bar gets its starting value now but stays hidden until just before its fill.
    if (engine::GameObject* root = bar->rootObject.get()) root->SetActive(false);
  }
  if (LevelupSequence* bar = skinLevel.get()) {
    bar->InitSlider(xpBeforeGame, XPManager::SKIN_XP_BOUNDARIES);
    if (engine::GameObject* root = bar->rootObject.get()) root->SetActive(false);
  }
  LoadMenu();
}

void EndOfGameXP::LoadMenu() {
  if (engine::SceneManager* scenes = engine::SceneManager::Current()) {
    menuLoad = scenes->LoadSceneAsync(SceneIndex::kMainMenu, engine::LoadSceneMode::Single);
    // The menu may load during the bars but must not replace this scene yet; FinishLoad lifts the
    // hold.
    menuLoad->SetAllowSceneActivation(false);
  }
  StopListeningLevelLoads();
}

void EndOfGameXP::PlaySequence() {
  // Starts from the level held before the run; OnLevelUp then moves the teaser on as the bar
  // fills.
  ShowMapTeaser(XPManager::CalculateLevel(xpBeforeGame, XPManager::MAP_XP_BOUNDARIES));
  if (engine::GameObject* panel = XpPanel.get()) panel->SetActive(true);
  if (LevelupSequence* bar = mapLevel.get()) {
    barDone_ = bar->OnDone.Connect([this] { OnMapLevelUpDone(); });
    barLevelUp_ = bar->OnLevelUp.Connect([this](int level) { ShowMapTeaser(level); });
  }
  // A player already at the cap never sees the map bar: its step counts as done at once.
  if (xpBeforeGame < XPManager::MAP_LEVEL_CAP) Invoke("OnXpPanelActive", 0.4f);
  else OnMapLevelUpDone();
  ShowSkinTeaser(XPManager::CalculateLevel(xpBeforeGame, XPManager::SKIN_XP_BOUNDARIES));
  endFinished_.Disconnect();
}

void EndOfGameXP::StopListeningToBar() {
  barDone_.Disconnect();
  barLevelUp_.Disconnect();
}

void EndOfGameXP::OnXpPanelActive() {
  LevelupSequence* bar = mapLevel.get();
  if (!bar) {
    // Calls the step's end directly, since without a bar no OnDone would ever come.
    OnMapLevelUpDone();  // a screen without a map bar still goes on to the skin bar
    return;
  }
  if (engine::GameObject* root = bar->rootObject.get()) root->SetActive(true);
  bar->DoLevelUp(xpBeforeGame, xpAfterGame, XPManager::MAP_XP_BOUNDARIES, XPManager::MAP_LEVEL_CAP);
}

void EndOfGameXP::OnMapLevelUpDone() {
  StopListeningToBar();
  if (LevelupSequence* bar = skinLevel.get()) {
    barDone_ = bar->OnDone.Connect([this] { OnSkinFinished(); });
    barLevelUp_ = bar->OnLevelUp.Connect([this](int level) { ShowSkinTeaser(level); });
  }
  // At the skin cap OnSkinFinished also drops the two connections just made above.
  if (xpBeforeGame >= XPManager::SKIN_LEVEL_CAP) OnSkinFinished();
  else Invoke("DoSkinLevelUp", 1.0f);
}

void EndOfGameXP::DoSkinLevelUp() {
  LevelupSequence* bar = skinLevel.get();
  if (!bar) {
    OnSkinFinished();  // a screen without a skin bar still reaches the menu
    return;
  }
  if (engine::GameObject* root = bar->rootObject.get()) root->SetActive(true);
  bar->DoLevelUp(xpBeforeGame, xpAfterGame, XPManager::SKIN_XP_BOUNDARIES, XPManager::SKIN_LEVEL_CAP);
}

void EndOfGameXP::OnSkinFinished() {
  StopListeningToBar();
  Invoke("FinishLoad", kSkinBarToMenu);
  // Counted back from the menu's release: with a lead of 0.4 s, the loading screen would come at
  // 0.6 s and the menu at 1.0 s.
  Invoke("SpawnLoadScreen", kSkinBarToMenu - LoadingScreen::kLeadSeconds);
}

void EndOfGameXP::FinishLoad() {
  if (menuLoad) menuLoad->SetAllowSceneActivation(true);
  // The object is persistent, so it would outlive the change to the menu if it did not destroy
  // itself.
  world().Destroy(&gameObject());
}

void EndOfGameXP::SpawnLoadScreen() { LoadingScreen::SpawnLoadingScreen(); }

void EndOfGameXP::Skip() {
  StopListeningToBar();
  // The loading screen appears at once here, so the menu waits the same lead that OnSkinFinished
  // keeps between the two.
  Invoke("FinishLoad", LoadingScreen::kLeadSeconds);
  LoadingScreen::SpawnLoadingScreen();
}

void EndOfGameXP::ShowMapTeaser(int level) {
  // The index is the level: level 2 shows entry 2 and hides the others, and a level past the end
  // hides them all. An empty entry is logged but keeps its place.
  for (std::size_t i = 0; i < MapRewardTeasers.size(); ++i) {
    engine::GameObject* teaser = MapRewardTeasers[i].get();
    if (!teaser) {
      engine::Log("Missing? " + std::to_string(i));
      continue;
    }
    teaser->SetActive(static_cast<int>(i) == level);
  }
}

void EndOfGameXP::ShowSkinTeaser(int level) {
  for (std::size_t i = 0; i < SkinRewardTeasers.size(); ++i)
    if (engine::GameObject* teaser = SkinRewardTeasers[i].get()) teaser->SetActive(static_cast<int>(i) == level);
}

void EndOfGameXP::StopListeningLevelLoads() { levelLoaded_.Disconnect(); }

// The connected handlers capture this object, so none may remain connected once it is gone.
void EndOfGameXP::OnDestroyed() {
  StopListeningLevelLoads();
  endFinished_.Disconnect();
  StopListeningToBar();
}

// Invoke finds the delayed steps by these method names, so a renamed step must change here and at
// its Invoke call.
void EndOfGameXP::Register(engine::TypeRegistry& registry) {
  registry.Component<EndOfGameXP>("EndOfGameXP")
      .Field("XpPanel", &EndOfGameXP::XpPanel)
      .Field("mapLevel", &EndOfGameXP::mapLevel)
      .Field("skinLevel", &EndOfGameXP::skinLevel)
      .Field("animatedEnding", &EndOfGameXP::animatedEnding)
      .Field("MapRewardTeasers", &EndOfGameXP::MapRewardTeasers)
      .Field("SkinRewardTeasers", &EndOfGameXP::SkinRewardTeasers)
      .Method("Skip", &EndOfGameXP::Skip)
      .Method("OnXpPanelActive", &EndOfGameXP::OnXpPanelActive)
      .Method("DoSkinLevelUp", &EndOfGameXP::DoSkinLevelUp)
      .Method("FinishLoad", &EndOfGameXP::FinishLoad)
      .Method("SpawnLoadScreen", &EndOfGameXP::SpawnLoadScreen);
}
